#pragma once

#include "queries/RangeRules.h"

#include <QString>
#include <QtGlobal>
#include <functional>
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

// A running number that FIXED forms (--from N), or a count of pages (--gap K) when least is 1: a
// decimal number from least to 999999; nothing for any other text.
std::optional<qint32> FollowNumber(const QString &text, qint32 least);

// What a follow's start is chosen from, the first that says one: the journal of the follow that is
// resumed (it goes on with the numbers it began with, since the local register has recorded its
// pages since), the number given for this run (--from N), the register's own (RecordedFollowStart),
// and the number given for a first run, used only where the register has seen none listed.
struct FollowStartChoice {
    std::optional<QString> resumedJournal;
    std::optional<qint32> given;
    std::optional<qint32> firstRun;
};

// The start the choice gives, recorded asked only when neither the journal nor a given number
// says; nothing when none of them says (the first run of a fixed value needs a number).
std::optional<qint32> FollowStart(
    const FollowStartChoice &choice, const std::function<std::optional<qint32>()> &recorded);

// Whether a follow of those bounds that ended complete after pagesDone pages reached the last
// number its fixed value forms, so that the year's numbers go on with ContinuingFixedValue.
bool FollowReachedLastNumber(const RangeBounds &bounds, qint64 pagesDone);

// Where a follow of fixedValue starts by itself: after the highest running number whose lookup the
// local register holds from the service base with a listed entry; nothing when it holds none.
// Throws TallimarError as the local register does.
std::optional<qint32> RecordedFollowStart(LocalRegister &local, const QString &serviceBase, const QString &fixedValue);

// The fixed value whose numbers continue the year's after fixedValue's 999999: its trailing digits
// counted up by one, as long as they were or longer ("2013SR0" -> "2013SR1", "2013SR9" ->
// "2013SR10"); a fixed value without trailing digits gets a "1" ("2013SR" -> "2013SR1").
QString ContinuingFixedValue(const QString &fixedValue);
