#pragma once

#include "records/Registration.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <ostream>

// What the local register tests share: a folder of their own, times, and registrations as pages
// show them.
namespace LocalRegisterTestData
{

inline const QString ServiceBase = QStringLiteral("http://127.0.0.1:18080");
inline const QString OtherServiceBase = QStringLiteral("http://www.ccopyright.com.cn");

// A UTC time from its ISO 8601 text, such as "2024-05-01T08:00:00Z".
inline QDateTime At(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

// A registration of a holder-lookup page: number, full name, short name, holder; the other
// details fixed.
inline PageRegistration Listed(const QString &number, const QString &fullName, const std::optional<QString> &shortName,
    const QString &holderWithNationality)
{
    return { number,
        { QStringLiteral("30200-0000"), fullName, shortName, QStringLiteral("V1.0"), holderWithNationality,
            QStringLiteral("2012-11-05"), QStringLiteral("2013-05-27") } };
}

// A temporary folder, and the names in it: a refused file must leave no -wal, -shm or journal.
class LocalRegisterFolder
{
public:
    QString Path(const QString &name = QStringLiteral("register.sqlite3")) const { return m_dir.filePath(name); }
    QStringList Entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace LocalRegisterTestData

inline void PrintTo(const QDateTime &time, std::ostream *out)
{
    *out << time.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const Registration &registration, std::ostream *out)
{
    *out << registration.number.toStdString()
         << " cell=" << registration.cell.value_or(QStringLiteral("<none>")).toStdString() << " details=[";
    for (const std::optional<QString> &detail : registration.details)
        *out << detail.value_or(QStringLiteral("<none>")).toStdString() << ';';
    *out << "] " << registration.firstSeen.toString(Qt::ISODate).toStdString() << ".."
         << registration.lastSeen.toString(Qt::ISODate).toStdString();
}
