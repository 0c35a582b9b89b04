#pragma once
// A local register that tallimar-cli recorded from the register simulator, made once per test
// program: the numbers 2013SR0060560 to 2013SR0060620 through a range scan, every registration of
// Northwind through its holder pages, and registrations first seen in 2020 and 2023 imported from
// JSON lines, so that "first seen since" has something to tell apart. Tests copy it into folders of
// their own.
#include "CliInProcess.h"
#include "records/RegistrationLines.h"
#include "support/RegisterSimulator.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace FilledRegister
{

inline const QString Northwind = QStringLiteral("Northwind Software Co., Ltd.");

// JSON lines of registrations the simulator does not have, first seen long ago, registered over
// four years.
inline QByteArray OldLines()
{
    QByteArray lines;
    for (int place = 1; place <= 30; ++place) {
        Registration registration;
        registration.number = QStringLiteral("2011SR%1").arg(place, 7, 10, QLatin1Char('0'));
        DetailOf(registration.details, Detail::FullName) = QStringLiteral("北京旧系统 %1").arg(place);
        DetailOf(registration.details, Detail::HolderWithNationality) = place % 2
            ? QStringLiteral("北京旧时科技有限公司（中国）")
            : QStringLiteral("上海旧时网络有限公司（中国）");
        // The first twenty registered within 2011, the others in 2008 to 2010.
        DetailOf(registration.details, Detail::Registered)
            = QStringLiteral("%1-0%2-01").arg(place <= 20 ? 2011 : 2008 + place % 3).arg(1 + place % 9);
        registration.firstSeen = QDateTime(QDate(place <= 15 ? 2020 : 2023, 3, 1), QTime(8, 0), Qt::UTC);
        registration.lastSeen = registration.firstSeen.addDays(10);
        lines += RegistrationJsonLine(registration);
    }
    return lines;
}

// The path of the register, made at the first call; empty when it could not be made (the reason
// on standard error).
inline QString Path()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString made = folder.filePath(QStringLiteral("register.sqlite3"));
        RegisterSimulator simulator;
        const QString linesPath = folder.filePath(QStringLiteral("old.jsonl"));
        if (!TestFiles::Write(linesPath, OldLines()))
            return QString();
        for (const QStringList &arguments :
            { QStringList { "range", "2013SR0", "60560", "60620", "--all", "-q" },
                QStringList { "holder", Northwind, "--all-pages" }, QStringList { "register", "import", linesPath } }) {
            const CliOutcome outcome = RunCliOver(made, simulator.ServiceBase(), arguments);
            if (outcome.status != 0) {
                qWarning("tallimar-cli %s: %s", qPrintable(arguments.join(u' ')), qPrintable(outcome.errors));
                return QString();
            }
        }
        return made;
    }();
    return path;
}

// A copy of the register at path; false when it could not be made.
[[nodiscard]] inline bool CopyTo(const QString &path)
{
    return !Path().isEmpty() && QFile::copy(Path(), path);
}

} // namespace FilledRegister
