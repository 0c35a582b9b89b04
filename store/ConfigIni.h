#pragma once

#include "base/CodePage.h"
#include "base/TallimarError.h"
#include "store/ConfigLocation.h"

#include <QString>

// A failed write of the settings file: "Unable to write to %s" with the file's path.
class IniFileError : public TallimarError
{
public:
    explicit IniFileError(const QString &path);
};

// The settings file, read and written straight through on every call (it keeps no copy of the
// file). Section and key names match without regard to case; a write replaces a value in place
// and leaves every other line of the file as it was.
class ConfigIni
{
public:
    explicit ConfigIni(QString fileName, int codePage = AnsiCodePage());

    const QString &FileName() const { return m_fileName; }

    // The stored value cut to 2047 characters, or defaultValue when the file, section or key is
    // missing.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;

    // Throws IniFileError when the file cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value);

private:
    QString m_fileName;
    int m_codePage;
};
