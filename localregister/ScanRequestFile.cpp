/*
 * Keeps on disk what a stopped scan needs to go on, also after the program has ended. Each kind of
 * scan has its own INI file in the scan folder, and one more file holds the kind begun last. A
 * range or holder list request counts only while its journal lies beside it, whereas an update's
 * request carries its own position. Saving and reading meet only through the paths and key names,
 * so a key changed on one side has to be changed on the other.
 */
#include "localregister/ScanRequestFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace
{

QString RequestPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/range-scan.ini");
}

QString LastKindPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/last-scan.ini");
}

QString KeepUpPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/keep-up.ini");
}

QString HolderListPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/holder-list.ini");
}

// Used by both the writing and the reading side. The range request has a fixedValue key too, but
// in a file of its own, so the two do not meet.
const QString KindKey = QStringLiteral("kind");
const QString ValuesKey = QStringLiteral("values");
const QString FixedValueKey = QStringLiteral("fixedValue");
const QString FirstRunKey = QStringLiteral("firstRun");

} // namespace

QString ScanJournalPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/range-scan.journal");
}

// Every key is set on each save, so nothing of an older request is left over even without a clear.
// The journal's path is not stored, as it follows from the folder.
void SaveScanRequest(const QString &scanFolder, const RegisterRangeScan &scan)
{
    QSettings file(RequestPath(scanFolder), QSettings::IniFormat);
    file.setValue(QStringLiteral("register"), scan.registerPath);
    file.setValue(QStringLiteral("fixedValue"), scan.identity.fixedValue);
    file.setValue(QStringLiteral("start"), scan.identity.bounds.start);
    file.setValue(QStringLiteral("end"), scan.identity.bounds.end);
    file.setValue(QStringLiteral("serviceBase"), scan.identity.serviceBase);
    file.setValue(QStringLiteral("skipKnown"), scan.skipKnown);
    // 0 stands for no limit: 30 days are read back as 30, while an unset value is written as 0 and
    // read back as unset.
    file.setValue(QStringLiteral("knownWithinDays"), scan.knownWithinDays.value_or(0));
    file.sync();
}

std::optional<RegisterRangeScan> SavedScanRequest(const QString &scanFolder)
{
    // Both files are needed: the request says what to scan and the journal how far it came.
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
    // A missing or unreadable number gives 0 here and so leaves the limit unset.
    const int days = file.value(QStringLiteral("knownWithinDays")).toInt();
    if (days > 0)
        scan.knownWithinDays = days;
    scan.journalPath = ScanJournalPath(scanFolder);
    return scan;
}

void SaveLastScanKind(const QString &scanFolder, ScanKind kind)
{
    QSettings file(LastKindPath(scanFolder), QSettings::IniFormat);
    // Stored as the enum's number, so renumbering ScanKind would make an existing file mean
    // another kind.
    file.setValue(KindKey, int(kind));
    file.sync();
}

ScanKind LastScanKind(const QString &scanFolder)
{
    const QSettings file(LastKindPath(scanFolder), QSettings::IniFormat);
    const int kind = file.value(KindKey, int(ScanKind::Range)).toInt();
    // Only known numbers are cast; a missing file, a missing key or a foreign number falls back to
    // Range.
    return kind == int(ScanKind::KeepUp) || kind == int(ScanKind::HolderList) ? ScanKind(kind) : ScanKind::Range;
}

// The path names no fixed value, so one journal place serves whichever value is being followed.
QString FollowJournalPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/follow.journal");
}

void SaveKeepUpRequest(const QString &scanFolder, const KeepUpRequest &request)
{
    QDir().mkpath(scanFolder);
    QSettings file(KeepUpPath(scanFolder), QSettings::IniFormat);
    // Drops the array entries of an earlier, longer request: after one of 5 values, saving 3 would
    // otherwise leave the last two in the file.
    file.clear();
    file.setValue(QStringLiteral("register"), request.registerPath);
    file.setValue(QStringLiteral("serviceBase"), request.serviceBase);
    // Written in UTC, so a changed time zone does not shift it. This format has whole seconds
    // only; milliseconds are dropped.
    file.setValue(QStringLiteral("since"), request.since.toUTC().toString(Qt::ISODate));
    file.setValue(QStringLiteral("valuesDone"), request.valuesDone);
    file.beginWriteArray(ValuesKey, int(request.values.size()));
    for (int index = 0; index < int(request.values.size()); ++index) {
        file.setArrayIndex(index);
        file.setValue(FixedValueKey, request.values[index].fixedValue);
        // -1 marks a value without a first run, which keeps 0 usable as a real one: 1200 comes
        // back as 1200, -1 as unset.
        file.setValue(FirstRunKey, request.values[index].firstRun.value_or(-1));
    }
    file.endArray();
    file.sync();
}

std::optional<KeepUpRequest> SavedKeepUpRequest(const QString &scanFolder)
{
    // No journal is asked for here, unlike for the other two kinds, because valuesDone already
    // tells which value to go on with.
    if (!QFileInfo::exists(KeepUpPath(scanFolder)))
        return std::nullopt;
    // Not const, since beginReadArray and setArrayIndex change the state of the settings object.
    QSettings file(KeepUpPath(scanFolder), QSettings::IniFormat);
    KeepUpRequest request;
    request.registerPath = file.value(QStringLiteral("register")).toString();
    request.serviceBase = file.value(QStringLiteral("serviceBase")).toString();
    request.since = QDateTime::fromString(file.value(QStringLiteral("since")).toString(), Qt::ISODate);
    request.valuesDone = file.value(QStringLiteral("valuesDone")).toInt();
    const int count = file.beginReadArray(ValuesKey);
    for (int index = 0; index < count; ++index) {
        file.setArrayIndex(index);
        const int firstRun = file.value(FirstRunKey, -1).toInt();
        request.values.push_back(
            { file.value(FixedValueKey).toString(), firstRun >= 0 ? std::optional<qint32>(firstRun) : std::nullopt });
    }
    file.endArray();
    // valuesDone is also the index of the next value, so it must lie inside the list. With 3
    // values, 0 to 2 can be resumed and 3 means none is left; an empty list is refused even at 0.
    if (!request.since.isValid() || request.valuesDone < 0 || request.valuesDone >= int(request.values.size()))
        return std::nullopt;
    return request;
}

void RemoveKeepUpRequest(const QString &scanFolder)
{
    // Removing a file that does not exist merely returns false, so this may be called when no
    // update was saved.
    QFile::remove(KeepUpPath(scanFolder));
}

QString HolderListJournalPath(const QString &scanFolder)
{
    return scanFolder + QStringLiteral("/holder-list.journal");
}

void SaveHolderListRequest(const QString &scanFolder, const HolderListRequest &request)
{
    QDir().mkpath(scanFolder);
    QSettings file(HolderListPath(scanFolder), QSettings::IniFormat);
    file.clear();
    file.setValue(QStringLiteral("register"), request.registerPath);
    file.setValue(QStringLiteral("serviceBase"), request.identity.serviceBase);
    file.setValue(QStringLiteral("allPages"), request.identity.allPages);
    file.setValue(QStringLiteral("namesFile"), request.namesFile);
    // The names themselves are kept, so resuming does not read the user's file again and later
    // edits to it change nothing. namesFile serves for the note shown to the user.
    file.setValue(QStringLiteral("names"), request.identity.names);
    file.sync();
}

std::optional<HolderListRequest> SavedHolderListRequest(const QString &scanFolder)
{
    if (!QFileInfo::exists(HolderListPath(scanFolder)) || !QFileInfo::exists(HolderListJournalPath(scanFolder)))
        return std::nullopt;
    const QSettings file(HolderListPath(scanFolder), QSettings::IniFormat);
    HolderListRequest request;
    request.registerPath = file.value(QStringLiteral("register")).toString();
    request.identity.serviceBase = file.value(QStringLiteral("serviceBase")).toString();
    request.identity.allPages = file.value(QStringLiteral("allPages")).toBool();
    // QSettings may give a list of one name back as a plain string; toStringList turns that into a
    // list of one again.
    request.identity.names = file.value(QStringLiteral("names")).toStringList();
    request.namesFile = file.value(QStringLiteral("namesFile")).toString();
    return request;
}
