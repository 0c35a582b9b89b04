#include "store/ConfigIni.h"

#include "base/files/FileReplacement.h"
#include "store/IniLines.h"

#include <QFileInfo>
#include <utility>

namespace
{

// A read fills a buffer of 2048 characters, the last of them the terminating zero.
constexpr qsizetype MaxValueLength = 2047;

// What one line of the settings file says: a section header "[name]", a key line "name=value", or
// anything else (blank lines, ";" comments, lines without "=").
struct IniEntry {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    QString name;
};

IniEntry ParseLine(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype end = trimmed.indexOf(u']');
        return { IniEntry::Kind::Section, trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed() };
    }
    const qsizetype equals = text.indexOf(u'=');
    if (trimmed.startsWith(u';') || equals < 0)
        return {};
    return { IniEntry::Kind::Key, text.left(equals).trimmed() };
}

bool SameName(const QString &fileName, const QString &wanted)
{
    return fileName.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Where a key is in the file. Of repeated sections or keys, the first one counts.
struct KeyPlace {
    qsizetype section = -1; // the section's header line; -1 when the file has no such section
    qsizetype key = -1; // the key's line; -1 when the section has no such key
    qsizetype insertAt = -1; // where a missing key goes: after the section's last key line
};

KeyPlace FindKey(const IniLines &lines, const QString &section, const QString &key)
{
    KeyPlace place;
    bool inSection = false;
    for (qsizetype index = 0; index < lines.Count(); ++index) {
        const IniEntry entry = ParseLine(lines.Text(index));
        if (entry.kind == IniEntry::Kind::Section) {
            inSection = place.section < 0 && SameName(entry.name, section);
            if (inSection)
                place.section = place.insertAt = index;
        } else if (inSection && entry.kind == IniEntry::Kind::Key) {
            place.insertAt = index;
            if (place.key < 0 && SameName(entry.name, key))
                place.key = index;
        }
    }
    ++place.insertAt;
    return place;
}

// A value is everything after the first "=", as it was written: the program stores the fields'
// texts untrimmed and reads them back the same way.
QString ValueOf(const QString &keyLine)
{
    return keyLine.mid(keyLine.indexOf(u'=') + 1);
}

} // namespace

IniFileError::IniFileError(const QString &path)
    : TallimarError(QStringLiteral("Unable to write to %1").arg(path))
{
}

ConfigIni::ConfigIni(QString fileName, int codePage)
    : m_fileName(std::move(fileName))
    , m_codePage(codePage)
{
}

QString ConfigIni::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<QByteArray> bytes = ReadFileBytes(m_fileName);
    if (!bytes)
        return defaultValue;
    const IniLines lines(*bytes, m_codePage);
    const KeyPlace place = FindKey(lines, section.trimmed(), key.trimmed());
    if (place.key < 0)
        return defaultValue;
    return ValueOf(lines.Text(place.key)).left(MaxValueLength);
}

// The file is read again for every write, so a change made beside the program is kept. A write
// failure is reported as the settings file's own error only: the user sees the path of cfg.ini,
// not the name of the file that took the new contents on their way.
void ConfigIni::WriteString(const QString &section, const QString &key, const QString &value)
{
    QByteArray oldBytes;
    if (QFileInfo::exists(m_fileName)) {
        const std::optional<QByteArray> bytes = ReadFileBytes(m_fileName);
        if (!bytes)
            throw IniFileError(m_fileName);
        oldBytes = *bytes;
    }
    IniLines lines(oldBytes, m_codePage);
    const KeyPlace place = FindKey(lines, section.trimmed(), key.trimmed());
    const QString keyLine = key.trimmed() + u'=' + value;
    if (place.key >= 0) {
        // The key keeps its line and its spelling; only the value after "=" changes.
        const QString oldLine = lines.Text(place.key);
        lines.Replace(place.key, oldLine.left(oldLine.indexOf(u'=') + 1) + value);
    } else if (place.section >= 0) {
        lines.Insert(place.insertAt, keyLine);
    } else {
        lines.Insert(lines.Count(), u'[' + section.trimmed() + u']');
        lines.Insert(lines.Count(), keyLine);
    }
    try {
        ReplaceFileBytes(m_fileName, lines.Bytes());
    } catch (const TallimarError &) {
        throw IniFileError(m_fileName);
    }
}
