#include "queries/RangeSettings.h"

namespace
{

const QString TagSection = QStringLiteral("tag");

// The keys of section "tag" and the fields they hold, in the order in which they are written.
struct RangeKey {
    QString key;
    FormOperations::Field field;
};

const RangeKey RangeKeys[] = {
    { QStringLiteral("c"), FormOperations::Field::Edtc },
    { QStringLiteral("b"), FormOperations::Field::Edtb },
    { QStringLiteral("e"), FormOperations::Field::Edte },
};

} // namespace

void LoadRangeFields(FormOperations &form, const QString &configPath, int codePage)
{
    const ConfigIni settings(configPath, codePage);
    // Every field is replaced, also by the empty text of a missing key, so the design texts of the
    // fields are never seen.
    for (const RangeKey &rangeKey : RangeKeys)
        form.SetFieldText(rangeKey.field, settings.ReadString(TagSection, rangeKey.key, QString()));
}

ConfigIni StoreRangeFields(const FormOperations &form, const QString &configPath, int codePage)
{
    ConfigIni settings(configPath, codePage);
    // The texts are stored as typed; whether they are numbers is the range query's question.
    for (const RangeKey &rangeKey : RangeKeys)
        settings.WriteString(TagSection, rangeKey.key, form.FieldText(rangeKey.field));
    return settings;
}
