#pragma once

#include <QString>
#include <optional>
#include <vector>

// A fixed value the user follows with 更新, as `tallimar-cli follow FIXED` follows it, and the
// running number its first run starts at (`--from N`), used only while the local register has seen
// no number of it listed.
struct FollowedValue {
    QString fixedValue;
    std::optional<qint32> firstRun;

    bool operator==(const FollowedValue &) const = default;
};

// Adds the fixed value, taken exactly as typed as tallimar-cli takes FIXED, with the first run's
// number typed (none when empty) by the rule of --from (FollowNumber). Throws TallimarError, with
// the text the window shows, for an empty fixed value, one followed already, or a bad number.
void AddFollowedValue(std::vector<FollowedValue> &values, const QString &fixedText, const QString &firstRunText);

// How the list shows a followed value: "2013SR0", "2013SR1 (first run from 0)".
QString FollowedValueText(const FollowedValue &value);
