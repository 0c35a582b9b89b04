#include "localregister/FollowedValues.h"

#include "base/TallimarError.h"
#include "scans/FollowScan.h"

#include <QCoreApplication>
#include <algorithm>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(FollowedValues)
};

} // namespace

void AddFollowedValue(std::vector<FollowedValue> &values, const QString &fixedText, const QString &firstRunText)
{
    if (fixedText.isEmpty())
        throw TallimarError(Text::tr("Give the fixed value to follow, such as 2013SR0."));
    if (std::any_of(values.begin(), values.end(),
            [&fixedText](const FollowedValue &value) { return value.fixedValue == fixedText; }))
        throw TallimarError(Text::tr("%1 is followed already.").arg(fixedText));
    FollowedValue value { fixedText, std::nullopt };
    if (!firstRunText.isEmpty()) {
        value.firstRun = FollowNumber(firstRunText, 0);
        if (!value.firstRun)
            throw TallimarError(Text::tr("The first run starts at a running number from 0 to %1, not '%2'.")
                                    .arg(QString::number(LastRunningNumber), firstRunText));
    }
    values.push_back(value);
}

QString FollowedValueText(const FollowedValue &value)
{
    if (!value.firstRun)
        return value.fixedValue;
    return Text::tr("%1 (first run from %2)").arg(value.fixedValue, QString::number(*value.firstRun));
}
