#include "cli/RegisterCommand.h"

#include "cli/CliEnvironment.h"
#include "cli/CliOptions.h"
#include "cli/SearchCommand.h"
#include "records/LocalRegister.h"
#include "records/LocalRegisterCheck.h"
#include "records/RegistrationImport.h"
#include "records/RegistrationLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

int TellSummary(const CliRequest &request, const CliEnvironment &environment)
{
    const QString path = LocalRegisterPathOf(request, environment);
    if (!QFileInfo::exists(path)) {
        WriteOutputText(environment,
            QCoreApplication::translate(
                "RegisterCommand", "Local register: %1 (none yet: the first range or holder run creates it)\n")
                .arg(Shown(path)));
        return ExitStatus::Done;
    }
    const LocalRegisterSummary summary = LocalRegister(path, LocalRegisterAccess::Search).Summary();
    const QString lastWritten = summary.lastWritten ? QString::fromLatin1(UtcTimeText(*summary.lastWritten))
                                                    : QCoreApplication::translate("RegisterCommand", "never");
    WriteOutputText(environment,
        QCoreApplication::translate(
            "RegisterCommand", "Local register: %1\nRegistrations: %2\nLookups: %3\nLast written: %4\n")
            .arg(Shown(path), QString::number(summary.registrations), QString::number(summary.lookups), lastWritten));
    return ExitStatus::Done;
}

int Import(const CliRequest &request, const CliEnvironment &environment)
{
    const QString path = LocalRegisterPathOf(request, environment);
    const qint64 imported = ImportRegistrations(path, request.local.importPath);
    WriteOutputText(environment,
        QCoreApplication::translate("RegisterCommand", "%1 registrations of %2 imported into the local register %3.\n")
            .arg(QString::number(imported), QDir::toNativeSeparators(request.local.importPath), Shown(path)));
    return ExitStatus::Done;
}

int Check(const CliRequest &request, const CliEnvironment &environment)
{
    const QString path = LocalRegisterPathOf(request, environment);
    const LocalRegisterCheck check = CheckLocalRegister(path, [&](qint64 rows) {
        if (environment.errorIsTerminal)
            environment.writeError(
                QCoreApplication::translate("RegisterCommand", "%1 index rows checked…\n").arg(rows));
    });
    if (check.problems.isEmpty()) {
        WriteOutputText(environment,
            QCoreApplication::translate("RegisterCommand", "The local register %1 is whole (%2 index rows checked).\n")
                .arg(Shown(path), QString::number(check.rowsChecked)));
        return ExitStatus::Done;
    }
    environment.writeError(
        QCoreApplication::translate("RegisterCommand", "The local register %1 is damaged:\n").arg(Shown(path))
        + check.problems.join(u'\n') + u'\n');
    return ExitStatus::Failure;
}

} // namespace

int RunRegisterCommand(const CliRequest &request, const CliEnvironment &environment)
{
    switch (request.local.command) {
    case RegisterCommand::Search:
        return RunSearch(request, environment);
    case RegisterCommand::Summary:
        return TellSummary(request, environment);
    case RegisterCommand::Import:
        return Import(request, environment);
    case RegisterCommand::Check:
        return Check(request, environment);
    case RegisterCommand::None:
        break;
    }
    return ExitStatus::Usage;
}
