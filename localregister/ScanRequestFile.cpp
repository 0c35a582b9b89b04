#include "localregister/ScanRequestFile.h"

#include <QFileInfo>
#include <QSettings>

namespace
{

QString RequestPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/range-scan.ini");
}

} // namespace

QString ScanJournalPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/range-scan.journal");
}

void SaveScanRequest(const QString &scanFolder, const RegisterRangeScan &scan)
{
    QSettings file(RequestPath(scanFolder), QSettings::IniFormat);
    file.setValue(QStringLiteral("register"), scan.registerPath);
    file.setValue(QStringLiteral("fixedValue"), scan.identity.fixedValue);
    file.setValue(QStringLiteral("start"), scan.identity.bounds.start);
    file.setValue(QStringLiteral("end"), scan.identity.bounds.end);
    file.setValue(QStringLiteral("serviceBase"), scan.identity.serviceBase);
    file.setValue(QStringLiteral("skipKnown"), scan.skipKnown);
    file.setValue(QStringLiteral("knownWithinDays"), scan.knownWithinDays.value_or(0));
    file.sync();
}

std::optional<RegisterRangeScan> SavedScanRequest(const QString &scanFolder)
{
    if (!QFileInfo::exists(RequestPath(scanFolder)) || !QFileInfo::exists(ScanJournalPath(scanFolder)))
        return std::nullopt;
    const QSettings file(RequestPath(scanFolder), QSettings::IniFormat);
    RegisterRangeScan scan;
    scan.registerPath = file.value(QStringLiteral("register")).toString();
    scan.identity.fixedValue = file.value(QStringLiteral("fixedValue")).toString();
    scan.identity.bounds.start = file.value(QStringLiteral("start")).toInt();
    scan.identity.bounds.end = file.value(QStringLiteral("end")).toInt();
    scan.identity.serviceBase = file.value(QStringLiteral("serviceBase")).toString();
    scan.skipKnown = file.value(QStringLiteral("skipKnown")).toBool();
    const int days = file.value(QStringLiteral("knownWithinDays")).toInt();
    if (days > 0)
        scan.knownWithinDays = days;
    scan.journalPath = ScanJournalPath(scanFolder);
    return scan;
}
