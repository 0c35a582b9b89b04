#pragma once

#include "localregister/ScanRequestFile.h"
#include "scans/RegisterFollow.h"

#include <QDateTime>
#include <functional>

// What an update (更新) works with besides a follow's work: what it tells the panel as it goes.
struct KeepUpWork {
    const RegisterScanWork &scan;
    // The follow of the value at that index of the request's values begins.
    std::function<void(int valueIndex)> valueBegun;
    // A value's follow read to the last number it forms; the year's numbers go on with continuing.
    std::function<void(const QString &fixedValue, const QString &continuing)> ranOut;
};

// Values whose follow did not know where to start, passed over for the others: each one's message.
class FollowStartsUnknown : public TallimarError
{
public:
    using TallimarError::TallimarError;
};

// When an update that begins at `now` counts from: the next whole second. The register keeps whole
// seconds, so a registration first seen at or after it was first seen by the update alone, once
// the update waits for it before its first page.
QDateTime KeepUpSince(const QDateTime &now);

// Follows the request's values in order from the first one not followed to its end, each as
// `tallimar-cli follow FIXED` follows it (FollowIntoRegister), into its register, the request's
// progress saved in the scan folder after each value and removed at the end. A resumed update
// goes on with the journal of the value it stopped in; none begins before its since. A
// value whose start is not known is passed over for the others, then thrown (FollowStartsUnknown,
// all of them told); a stop returns Interrupted with the request kept for 继续.
ScanEnd RunKeepUp(KeepUpRequest request, const QString &scanFolder, bool resume, const KeepUpWork &work);
