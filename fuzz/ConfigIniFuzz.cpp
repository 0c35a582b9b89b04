// The settings file over arbitrary cfg.ini bytes. The input is one control byte (the ANSI code
// page, the section and the key as a caller spells them), a value (UTF-8) up to the first line
// feed, then the file's bytes. The file's lines come back byte for byte from IniLines. After a
// write of the value the file keeps its encoding, reading the key gives the value (cut to 2047
// characters) whenever that encoding can carry it, and the other keys of the range read as before.
#include "store/ConfigIni.h"
#include "store/IniLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace
{

const int CodePages[] = { CodePage::Gbk, CodePage::Utf8, 1252, CodePage::UsAscii };
const char *const Sections[] = { "tag", "TAG", " Tag ", "other" };
const char *const Keys[] = { "c", "b", "e", "E", " c ", "x" };
const char *const RangeKeys[] = { "c", "b", "e" };

// Kept out of line, so that a crash's stack names the line of the property that failed.
[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A file is in its byte-order mark's encoding, else in the ANSI code page.
int FileCodePage(const QByteArray &file, int ansiCodePage)
{
    if (file.startsWith("\xFF\xFE"))
        return CodePage::Utf16Le;
    if (file.startsWith("\xEF\xBB\xBF"))
        return CodePage::Utf8;
    return ansiCodePage;
}

void CheckLines(const QByteArray &file, int codePage)
{
    const IniLines lines(file, codePage);
    Require(lines.Bytes() == file);
    for (qsizetype i = 0; i < lines.Count(); ++i) {
        const QString text = lines.Text(i);
        Require(!text.contains(u'\r') && !text.contains(u'\n'));
    }
}

QString IniPath()
{
    // One folder for the whole run; TMPDIR on a memory file system keeps the runs fast.
    static const QTemporaryDir folder;
    return folder.filePath(QStringLiteral("cfg.ini"));
}

void Store(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

QByteArray Stored(const QString &path)
{
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype valueEnd = input.indexOf('\n', 1);
    if (size == 0 || valueEnd < 0)
        return 0;
    const int codePage = CodePages[data[0] % std::size(CodePages)];
    const QString section = QString::fromLatin1(Sections[data[0] / 4 % std::size(Sections)]);
    const QString key = QString::fromLatin1(Keys[data[0] / 16 % std::size(Keys)]);
    // A value holds no line break: the window's fields are single lines.
    const QString value = QString::fromUtf8(input.sliced(1, valueEnd - 1)).remove(u'\r');
    const QByteArray file = input.sliced(valueEnd + 1);

    CheckLines(file, codePage);

    const QString path = IniPath();
    Store(path, file);
    ConfigIni ini(path, codePage);
    QStringList before;
    for (const char *rangeKey : RangeKeys) {
        before.append(ini.ReadString(section, QString::fromLatin1(rangeKey), QStringLiteral("\x01")));
        Require(before.back().size() <= 2047);
    }

    ini.WriteString(section, key, value);

    const int fileCodePage = FileCodePage(file, codePage);
    const QByteArray written = Stored(path);
    Require(FileCodePage(written, codePage) == fileCodePage);
    CheckLines(written, codePage);
    if (FromCodePage(ToCodePage(value, fileCodePage), fileCodePage) == value)
        Require(ini.ReadString(section, key, QString()) == value.left(2047));
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QString rangeKey = QString::fromLatin1(RangeKeys[i]);
        if (rangeKey.compare(key.trimmed(), Qt::CaseInsensitive) != 0)
            Require(ini.ReadString(section, rangeKey, QStringLiteral("\x01")) == before.at(i));
    }
    return 0;
}
