// The cell scanner against PCRE2 on arbitrary pages: for each of the register client's patterns,
// MatchValues by cell kind (the scanner) must give exactly the list that PCRE2 gives for the
// pattern's text. The first input byte chooses how the rest becomes page text: GBK as the register
// sends it, UTF-8, UTF-16 code units as stored (lone surrogates too), or one piece of cell markup
// per byte, so that heads, closing tags and line breaks meet far more often than at random.
#include "base/CodePage.h"
#include "register/cells/CellExtraction.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// What the three patterns react to: their heads and near misses, closing tags and their near
// misses, every line-ending character, the characters beside them, surrogates paired and lone.
QString MarkupPiece(uint8_t byte)
{
    static const QString pieces[] = { QStringLiteral(R"(<td class="datacell" align="center">)"),
        QStringLiteral(R"(<td align="center")"), QStringLiteral(R"(class="datacell)"), QStringLiteral("</td>"),
        QStringLiteral("</td"), QStringLiteral("</TD>"), QStringLiteral("<"), QStringLiteral(">"),
        QStringLiteral(R"(")"), QStringLiteral(R"(">)"), QStringLiteral("<td"), QStringLiteral("td"),
        QStringLiteral(R"(<td class="datacell" align="center")"), QStringLiteral(R"(<td align="center)"),
        QStringLiteral(R"(class="datacel)"), QStringLiteral("x"), QStringLiteral("北京"), QStringLiteral(" "),
        QStringLiteral("\t"), QStringLiteral("\r\n"), QString(QChar(0x0A)), QString(QChar(0x0B)), QString(QChar(0x0C)),
        QString(QChar(0x0D)), QString(QChar(0x09)), QString(QChar(0x0E)), QString(QChar(0x85)), QString(QChar(0x84)),
        QString(QChar(0x2028)), QString(QChar(0x2029)), QString(QChar(0x202A)), QString(QChar(0x2027)),
        QStringLiteral("\U00020000"), QString(QChar(0xD800)), QString(QChar(0xDC00)), QString(QChar(0xFFFD)) };
    return pieces[byte % std::size(pieces)];
}

QString PageText(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    switch (data[0] % 4) {
    case 0:
        return FromCodePage(bytes, CodePage::Gbk);
    case 1:
        return QString::fromUtf8(bytes);
    case 2: {
        QString text(bytes.size() / 2, Qt::Uninitialized);
        std::memcpy(text.data(), bytes.constData(), text.size() * sizeof(QChar));
        return text;
    }
    default:
        QString text;
        for (const char byte : bytes)
            text += MarkupPiece(uint8_t(byte));
        return text;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString page = PageText(data, size);
    const std::pair<CellKind, QString> cells[] = { { CellKind::Number, NumberCellPattern },
        { CellKind::HolderNumber, HolderNumberPattern }, { CellKind::HolderDetail, HolderDetailPattern } };
    for (const auto &[cell, pattern] : cells)
        Require(MatchValues(page, cell) == MatchValues(page, pattern));
    return 0;
}
