#pragma once

#include "queries/RangeRules.h"

#include <QString>
#include <QtGlobal>
#include <optional>

class LocalRegister;

// follow FIXED: a range scan upward from the number after the last one the local register saw
// listed, until the register has issued no more. Its numbers are formed as a range forms them.

// The highest running number whose registration number keeps FIXED's form: six digits after it.
inline constexpr qint32 LastRunningNumber = 999999;
// Empty numbers one after another that end a follow: withdrawn numbers leave smaller gaps, the
// numbers not issued yet an endless one.
inline constexpr qint64 DefaultFollowGap = 100;

// The numbers a follow from start may read: start .. 999999. A start past 999999 gives none.
RangeBounds FollowBounds(qint32 start);

// Where a follow of fixedValue starts by itself: after the highest running number whose lookup the
// local register holds from the service base with a listed entry; nothing when it holds none.
// Throws TallimarError as the local register does.
std::optional<qint32> RecordedFollowStart(LocalRegister &local, const QString &serviceBase, const QString &fixedValue);

// The fixed value whose numbers continue the year's after fixedValue's 999999: its trailing digits
// counted up by one, as long as they were or longer ("2013SR0" -> "2013SR1", "2013SR9" ->
// "2013SR10"); a fixed value without trailing digits gets a "1" ("2013SR" -> "2013SR1").
QString ContinuingFixedValue(const QString &fixedValue);
