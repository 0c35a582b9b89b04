#include "scans/NameList.h"

#include "base/CodePage.h"
#include "register/HolderName.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>
#include <optional>
#include <utility>

namespace
{

// The texts of the list in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(NameList)
};

const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LeMark("\xFF\xFE");
const QByteArray Utf16BeMark("\xFE\xFF");

// The bytes after the mark in the encoding, or nothing where they are not all valid in it.
std::optional<QString> Decoded(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Stateless: a sequence cut off at the end is an error, not input kept for more bytes.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    // Qt's UTF-16 decoder drops a last odd byte without an error.
    const bool halfUnit = encoding != QStringConverter::Utf8 && bytes.size() % 2 != 0;
    if (decoder.hasError() || halfUnit)
        return std::nullopt;
    return text;
}

// One record of the file: the text of its name and the line it begins on.
struct Record {
    QString name;
    int line = 0;
};

// Lines end in CR LF, LF or CR (what Excel for the Mac writes): where the line from `from` ends,
// and where the next one begins.
qsizetype LineEnd(const QString &text, qsizetype from, qsizetype &next)
{
    qsizetype end = from;
    while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
        ++end;
    next = end < text.size() ? end + 1 : end;
    if (end < text.size() && text.at(end) == u'\r' && next < text.size() && text.at(next) == u'\n')
        ++next;
    return end;
}

std::vector<Record> LineRecords(const QString &text)
{
    std::vector<Record> records;
    int line = 1;
    for (qsizetype start = 0; start < text.size(); ++line) {
        qsizetype next = 0;
        const qsizetype end = LineEnd(text, start, next);
        const QString lineText = text.mid(start, end - start);
        records.push_back({ lineText.left(lineText.indexOf(u'\t')), line });
        start = next;
    }
    return records;
}

// RFC 4180 2.5-2.7: a field in double quotes may hold commas, line breaks and doubled quotes.
class CsvReader
{
public:
    explicit CsvReader(const QString &text)
        : m_text(text)
    {
    }

    std::vector<Record> Records()
    {
        std::vector<Record> records;
        while (m_at < m_text.size()) {
            const int line = m_line;
            records.push_back({ Field(), line });
            SkipToRecordEnd();
        }
        return records;
    }

private:
    QString Field()
    {
        if (m_at < m_text.size() && m_text.at(m_at) == u'"')
            return QuotedField();
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !IsFieldEnd(m_text.at(m_at)))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    QString QuotedField()
    {
        const int line = m_line;
        QString field;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            const QChar character = m_text.at(m_at);
            if (character == u'"' && m_at + 1 < m_text.size() && m_text.at(m_at + 1) == u'"') {
                field += u'"';
                ++m_at;
            } else if (character == u'"') {
                ++m_at;
                CheckFieldEnds(line);
                return field;
            } else {
                CountLine(m_at);
                field += character;
            }
        }
        throw NameListError(Text::tr("the quoted field that begins on line %1 has no closing quote.").arg(line));
    }

    // After a closing quote comes the field's comma or the record's line break.
    void CheckFieldEnds(int line) const
    {
        if (m_at < m_text.size() && !IsFieldEnd(m_text.at(m_at)))
            throw NameListError(
                Text::tr("the quoted field that begins on line %1 is followed by text before its comma.").arg(line));
    }

    static bool IsFieldEnd(QChar character) { return character == u',' || character == u'\r' || character == u'\n'; }

    // The other fields of the record, whose quotes may hold line breaks too, and its line break.
    void SkipToRecordEnd()
    {
        while (m_at < m_text.size() && m_text.at(m_at) == u',') {
            ++m_at;
            Field();
        }
        qsizetype next = 0;
        LineEnd(m_text, m_at, next);
        m_at = next;
        ++m_line;
    }

    // A line break inside a quoted field is counted once, CR LF as one.
    void CountLine(qsizetype at)
    {
        const QChar character = m_text.at(at);
        if (character == u'\n' || (character == u'\r' && (at + 1 >= m_text.size() || m_text.at(at + 1) != u'\n')))
            ++m_line;
    }

    const QString &m_text;
    qsizetype m_at = 0;
    int m_line = 1;
};

} // namespace

QString NameListText(const QByteArray &bytes, int ansiCodePage)
{
    const std::pair<QByteArray, QStringConverter::Encoding> marks[] = { { Utf8Mark, QStringConverter::Utf8 },
        { Utf16LeMark, QStringConverter::Utf16LE }, { Utf16BeMark, QStringConverter::Utf16BE } };
    for (const auto &[mark, encoding] : marks) {
        if (!bytes.startsWith(mark))
            continue;
        if (std::optional<QString> text = Decoded(QByteArrayView(bytes).sliced(mark.size()), encoding))
            return *text;
        throw NameListError(Text::tr("it begins with the byte-order mark of %1 but is not valid %1.")
                                .arg(QString::fromLatin1(QStringConverter::nameForEncoding(encoding))));
    }
    if (std::optional<QString> utf8 = Decoded(bytes, QStringConverter::Utf8))
        return *utf8;
    return FromCodePage(bytes, ansiCodePage);
}

NameList ReadNameList(const QByteArray &bytes, NameListForm form, int ansiCodePage)
{
    const QString text = NameListText(bytes, ansiCodePage);
    const std::vector<Record> records = form == NameListForm::Csv ? CsvReader(text).Records() : LineRecords(text);
    NameList list;
    // By the request each name makes, so that names the lookup trims alike are one.
    QHash<QString, int> firstLines;
    for (const Record &record : records) {
        const QString request = EncodeHolderName(record.name, ansiCodePage);
        if (request.isEmpty()) {
            ++list.blankLines;
        } else if (const auto first = firstLines.constFind(request); first != firstLines.cend()) {
            list.repeats.push_back({ { record.name, record.line }, *first });
        } else {
            firstLines.insert(request, record.line);
            list.names.push_back({ record.name, record.line });
        }
    }
    return list;
}
