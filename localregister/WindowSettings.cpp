#include "localregister/WindowSettings.h"

#include <QStandardPaths>

namespace
{
const QString LastRegisterKey = QStringLiteral("register/last");
const QString TableColumnsKey = QStringLiteral("window/tableColumns");
const QString GeometryKey = QStringLiteral("window/geometry");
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
