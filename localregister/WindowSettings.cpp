#include "localregister/WindowSettings.h"

#include <QStandardPaths>

namespace
{
const QString LastRegisterKey = QStringLiteral("register/last");
const QString TableColumnsKey = QStringLiteral("window/tableColumns");
const QString GeometryKey = QStringLiteral("window/geometry");
// An array of the register's group: a fixed value and its first run's number (-1: none) each.
const QString FollowedKey = QStringLiteral("register/followed");
const QString FixedValueKey = QStringLiteral("fixedValue");
const QString FirstRunKey = QStringLiteral("firstRun");
} // namespace

WindowSettings::WindowSettings(const QString &iniPath)
    : m_settings(iniPath, QSettings::IniFormat)
{
}

QString WindowSettings::UserIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/tallimar/tallimar-local-register.ini");
}

QString WindowSettings::LastRegister() const
{
    return m_settings.value(LastRegisterKey).toString();
}

void WindowSettings::SetLastRegister(const QString &path)
{
    m_settings.setValue(LastRegisterKey, path);
    m_settings.sync();
}

QByteArray WindowSettings::TableColumns() const
{
    return m_settings.value(TableColumnsKey).toByteArray();
}

void WindowSettings::SetTableColumns(const QByteArray &state)
{
    m_settings.setValue(TableColumnsKey, state);
    m_settings.sync();
}

QByteArray WindowSettings::Geometry() const
{
    return m_settings.value(GeometryKey).toByteArray();
}

void WindowSettings::SetGeometry(const QByteArray &geometry)
{
    m_settings.setValue(GeometryKey, geometry);
    m_settings.sync();
}

std::vector<FollowedValue> WindowSettings::FollowedValues() const
{
    std::vector<FollowedValue> values;
    const int count = m_settings.beginReadArray(FollowedKey);
    for (int index = 0; index < count; ++index) {
        m_settings.setArrayIndex(index);
        FollowedValue value { m_settings.value(FixedValueKey).toString(), std::nullopt };
        bool ok = false;
        const int firstRun = m_settings.value(FirstRunKey, -1).toInt(&ok);
        if (ok && firstRun >= 0)
            value.firstRun = firstRun;
        if (!value.fixedValue.isEmpty())
            values.push_back(value);
    }
    m_settings.endArray();
    return values;
}

void WindowSettings::SetFollowedValues(const std::vector<FollowedValue> &values)
{
    m_settings.remove(FollowedKey);
    m_settings.beginWriteArray(FollowedKey, int(values.size()));
    for (int index = 0; index < int(values.size()); ++index) {
        m_settings.setArrayIndex(index);
        m_settings.setValue(FixedValueKey, values[index].fixedValue);
        m_settings.setValue(FirstRunKey, values[index].firstRun.value_or(-1));
    }
    m_settings.endArray();
    m_settings.sync();
}
