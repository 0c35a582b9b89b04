#include "store/IniLines.h"

#include "base/CodePage.h"

namespace
{

const QByteArray Utf16LeMark("\xFF\xFE", 2);
const QByteArray Utf8Mark("\xEF\xBB\xBF", 3);

} // namespace

IniLines::IniLines(const QByteArray &fileBytes, int codePage)
    : m_codePage(codePage)
{
    if (fileBytes.startsWith(Utf16LeMark)) {
        m_utf16 = true;
        m_codePage = CodePage::Utf16Le;
        m_byteOrderMark = Utf16LeMark;
    } else if (fileBytes.startsWith(Utf8Mark)) {
        m_codePage = CodePage::Utf8;
        m_byteOrderMark = Utf8Mark;
    }
    Split(fileBytes, m_byteOrderMark.size());
    if (m_newLineBreak.isEmpty())
        m_newLineBreak = ToCodePage(QStringLiteral("\r\n"), m_codePage);
}

// CR and LF bytes never occur inside a character of the code pages the file may be in (their
// trail bytes start above 0x3F), so a file in a code page splits safely on its bytes.
void IniLines::Split(const QByteArray &fileBytes, qsizetype start)
{
    const qsizetype unitSize = m_utf16 ? 2 : 1;
    // A UTF-16 file of odd length ends in half a character. It stays the file's last byte, so that
    // lines added after it still start on a whole character.
    qsizetype end = fileBytes.size();
    if (m_utf16 && (end - start) % 2 != 0)
        m_unpairedByte = fileBytes.sliced(--end);
    qsizetype lineStart = start;
    for (qsizetype at = start; at + unitSize <= end;) {
        const char16_t unit = Unit(fileBytes, at);
        if (unit != u'\r' && unit != u'\n') {
            at += unitSize;
            continue;
        }
        qsizetype breakSize = unitSize;
        if (unit == u'\r' && at + 2 * unitSize <= end && Unit(fileBytes, at + unitSize) == u'\n')
            breakSize += unitSize;
        m_lines.push_back({ fileBytes.mid(lineStart, at - lineStart), fileBytes.mid(at, breakSize) });
        if (m_newLineBreak.isEmpty())
            m_newLineBreak = m_lines.back().lineBreak;
        at += breakSize;
        lineStart = at;
    }
    if (lineStart < end)
        m_lines.push_back({ fileBytes.sliced(lineStart, end - lineStart), QByteArray() });
}

char16_t IniLines::Unit(const QByteArray &bytes, qsizetype offset) const
{
    const auto low = static_cast<unsigned char>(bytes.at(offset));
    if (!m_utf16)
        return low;
    return static_cast<char16_t>(low | static_cast<unsigned char>(bytes.at(offset + 1)) << 8);
}

QString IniLines::Text(qsizetype index) const
{
    return FromCodePage(m_lines.at(index).content, m_codePage);
}

void IniLines::Replace(qsizetype index, const QString &text)
{
    m_lines.at(index).content = ToCodePage(text, m_codePage);
}

void IniLines::Insert(qsizetype index, const QString &text)
{
    if (index > 0 && m_lines.at(index - 1).lineBreak.isEmpty())
        m_lines.at(index - 1).lineBreak = m_newLineBreak;
    m_lines.insert(m_lines.begin() + index, Line { ToCodePage(text, m_codePage), m_newLineBreak });
}

QByteArray IniLines::Bytes() const
{
    QByteArray bytes = m_byteOrderMark;
    for (const Line &line : m_lines)
        bytes += line.content + line.lineBreak;
    return bytes + m_unpairedByte;
}
