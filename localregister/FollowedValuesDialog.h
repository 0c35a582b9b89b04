#pragma once

#include "localregister/FollowedValues.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The fixed values that 更新 follows, edited in a small dialog: a value typed (with the running
// number of its first run, where the local register has seen none of it listed) is added by
// AddFollowedValue's rules, a selected one removed; what is wrong with a value shows in the dialog.
class FollowedValuesDialog : public QDialog
{
    Q_OBJECT

public:
    FollowedValuesDialog(std::vector<FollowedValue> values, QWidget *parent = nullptr);

    const std::vector<FollowedValue> &Values() const { return m_values; }

private:
    void Add();
    void RemoveSelected();
    void ShowValues();

    std::vector<FollowedValue> m_values;
    QListWidget *m_list = nullptr;
    QLineEdit *m_fixedValue = nullptr;
    QLineEdit *m_firstRun = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_problem = nullptr;
};
