#include "register/http/HeaderList.h"

#include <QStringList>

void HeaderList::Add(const QString &name, const QString &value)
{
    m_fields.append({ name, value });
}

void HeaderList::Set(const QString &name, const QString &value)
{
    bool replaced = false;
    for (auto it = m_fields.begin(); it != m_fields.end();) {
        if (it->name.compare(name, Qt::CaseInsensitive) != 0) {
            ++it;
        } else if (!replaced) {
            it->value = value;
            replaced = true;
            ++it;
        } else {
            it = m_fields.erase(it);
        }
    }
    if (!replaced)
        Add(name, value);
}

QString HeaderList::Value(const QString &name) const
{
    for (const Field &field : m_fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field.value;
    return {};
}

QStringList HeaderList::Values(const QString &name) const
{
    QStringList values;
    for (const Field &field : m_fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            values.append(field.value);
    return values;
}
