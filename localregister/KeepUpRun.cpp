/*
 * An update waits until its since, then follows the request's values one after another through
 * FollowIntoRegister, all with the one journal path of the scan folder. The saved request's
 * valuesDone is the place a later run starts from. An exception other than an unknown start leaves
 * at once, with the saved request still there.
 */
#include "localregister/KeepUpRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QDateTime KeepUpSince(const QDateTime &now)
{
    // A time already on a whole second moves on too: 10:00:00.000 and 10:00:00.400 both give
    // 10:00:01.
    return QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() + 1, Qt::UTC);
}

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(KeepUpRun)
};

// False means the wait was stopped. A since already past, as in a resumed update, needs no wait.
bool WaitUntil(const StopRequest &stop, const QDateTime &since)
{
    const qint64 left = QDateTime::currentDateTimeUtc().msecsTo(since);
    return left <= 0 || stop.Wait(std::chrono::milliseconds(left));
}

} // namespace

ScanEnd RunKeepUp(KeepUpRequest request, const QString &scanFolder, bool resume, const KeepUpWork &work)
{
    if (!WaitUntil(work.scan.stop, request.since))
        return ScanEnd::Interrupted;
    const QString journalPath = FollowJournalPath(scanFolder);
    QStringList unknownStarts;
    for (int index = request.valuesDone; index < int(request.values.size()); ++index) {
        const FollowedValue &value = request.values[index];
        work.valueBegun(index);
        const RegisterFollow follow { request.registerPath, value.fixedValue, request.serviceBase, value.firstRun,
            DefaultFollowGap, journalPath };
        const bool resumeJournal = resume && index == request.valuesDone && QFileInfo::exists(journalPath);
        try {
            const RegisterFollowEnd end = FollowIntoRegister(follow, resumeJournal, work.scan);
            if (end.end == ScanEnd::Interrupted)
                return ScanEnd::Interrupted;
            if (end.continuingFixedValue)
                work.ranOut(value.fixedValue, *end.continuingFixedValue);
        } catch (const FollowStartUnknown &unknown) {
            unknownStarts << unknown.Message();
        }
        request.valuesDone = index + 1;
        // The last value needs no saving, as the request is removed next. A value passed over
        // counts as done too.
        if (request.valuesDone < int(request.values.size()))
            SaveKeepUpRequest(scanFolder, request);
    }
    RemoveKeepUpRequest(scanFolder);
    if (!unknownStarts.isEmpty())
        throw FollowStartsUnknown(unknownStarts.join(u'\n') + u'\n'
            + Text::tr("Give each of them the running number of its first run in Followed values…; the other "
                       "values were followed."));
    return ScanEnd::Complete;
}
