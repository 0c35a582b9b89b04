#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The lines of the settings file as they are stored. Each line keeps its own bytes and line break,
// so a line that is not changed is written back byte for byte; only changed and new lines are
// encoded again. A file that starts with a UTF-16 LE byte-order mark is UTF-16 LE, one that starts
// with the UTF-8 mark is UTF-8; any other file is in the code page given.
class IniLines
{
public:
    // The lines of a file's bytes; line breaks are CR LF, LF or a lone CR.
    IniLines(const QByteArray &fileBytes, int codePage);

    qsizetype Count() const { return static_cast<qsizetype>(m_lines.size()); }
    QString Text(qsizetype index) const;

    void Replace(qsizetype index, const QString &text);
    // A new line before the line at index (at Count(): at the end). New lines end in the file's
    // first line break, CR LF in a file that has none; a last line without a break gets one.
    void Insert(qsizetype index, const QString &text);

    QByteArray Bytes() const;

private:
    struct Line {
        QByteArray content;
        QByteArray lineBreak;
    };

    void Split(const QByteArray &fileBytes, qsizetype start);
    char16_t Unit(const QByteArray &bytes, qsizetype offset) const;

    int m_codePage;
    bool m_utf16 = false;
    QByteArray m_byteOrderMark;
    QByteArray m_newLineBreak;
    QByteArray m_unpairedByte;
    std::vector<Line> m_lines;
};
