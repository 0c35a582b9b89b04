#pragma once

#include <QList>
#include <QString>

// The header fields of one reply, in the order received. Names compare without regard to case.
class HeaderList
{
public:
    struct Field {
        QString name;
        QString value;
    };

    void Add(const QString &name, const QString &value);
    // Replaces the first field of that name and drops the others, or adds the field at the end.
    void Set(const QString &name, const QString &value);
    // The value of the first field of that name, or an empty text.
    QString Value(const QString &name) const;
    QStringList Values(const QString &name) const;
    const QList<Field> &Fields() const { return m_fields; }
    void Clear() { m_fields.clear(); }

private:
    QList<Field> m_fields;
};
