#pragma once

#include "localregister/FollowedValues.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

// What the window remembers between runs, in an ini file of its own (in the user's configuration
// folder; tests give a file of theirs): the register used last, the fixed values followed with 更新
// beside it, the table's columns (widths and order) and the window's place.
class WindowSettings
{
public:
    explicit WindowSettings(const QString &iniPath);

    // The file of the user's own configuration folder.
    static QString UserIniPath();

    QString LastRegister() const;
    void SetLastRegister(const QString &path);
    std::vector<FollowedValue> FollowedValues() const;
    void SetFollowedValues(const std::vector<FollowedValue> &values);
    QByteArray TableColumns() const;
    void SetTableColumns(const QByteArray &state);
    QByteArray Geometry() const;
    void SetGeometry(const QByteArray &geometry);

private:
    // Reading an array moves the settings into its group, also for a read.
    mutable QSettings m_settings;
};
