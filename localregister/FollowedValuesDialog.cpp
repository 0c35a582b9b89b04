/*
 * The dialog edits its own copy of the list: Add and RemoveSelected change m_values, and
 * ShowValues then rebuilds the list widget from it, so a row's number is also the value's index in
 * m_values. The caller's list is not touched; whoever opened the dialog reads Values() once it is
 * accepted. The rules for a new value are left to AddFollowedValue, whose TallimarError is shown
 * in the dialog while it stays open.
 */
#include "localregister/FollowedValuesDialog.h"

#include "base/TallimarError.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

FollowedValuesDialog::FollowedValuesDialog(std::vector<FollowedValue> values, QWidget *parent)
    : QDialog(parent)
    , m_values(std::move(values))
{
    setObjectName(QStringLiteral("FollowedValuesDialog"));
    setWindowTitle(tr("Followed fixed values"));
    auto *layout = new QGridLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FollowedValuesList"));
    m_list->setAccessibleName(tr("Followed fixed values"));
    auto *listCaption = new QLabel(tr("Fo&llowed by Keep up:"), this);
    listCaption->setBuddy(m_list);
    layout->addWidget(listCaption, 0, 0, 1, 3);
    layout->addWidget(m_list, 1, 0, 1, 3);
    m_remove = new QPushButton(tr("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("FollowedRemoveButton"));
    layout->addWidget(m_remove, 1, 3, Qt::AlignTop);
    // Makes one labelled row of the grid. The accessible name is the label without its mnemonic
    // and colon: "Fi&xed value:" becomes "Fixed value".
    const auto field = [&](const QString &name, const QString &label, int row) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(QString(label).remove(u'&').remove(u':'));
        auto *caption = new QLabel(label, this);
        caption->setBuddy(edit);
        layout->addWidget(caption, row, 0);
        layout->addWidget(edit, row, 1, 1, 2);
        return edit;
    };
    m_fixedValue = field(QStringLiteral("FollowedFixedValue"), tr("Fi&xed value:"), 2);
    m_fixedValue->setPlaceholderText(QStringLiteral("2013SR0"));
    m_firstRun = field(QStringLiteral("FollowedFirstRun"), tr("First run &from running number:"), 3);
    m_firstRun->setPlaceholderText(tr("after the last listed number"));
    m_add = new QPushButton(tr("&Add"), this);
    m_add->setObjectName(QStringLiteral("FollowedAddButton"));
    layout->addWidget(m_add, 2, 3);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("FollowedValueProblem"));
    m_problem->setWordWrap(true);
    layout->addWidget(m_problem, 4, 0, 1, 4);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("FollowedValuesButtons"));
    layout->addWidget(buttons, 5, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &FollowedValuesDialog::Add);
    // Enter in either field adds the value rather than closing the dialog; OK takes it once focused.
    m_add->setDefault(true);
    connect(m_remove, &QPushButton::clicked, this, &FollowedValuesDialog::RemoveSelected);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_remove->setEnabled(row >= 0); });
    ShowValues();
}

void FollowedValuesDialog::Add()
{
    try {
        // The fixed value goes in as typed, blanks included; only the number is trimmed, so " 12 "
        // is read as "12" and a field of blanks counts as no number.
        AddFollowedValue(m_values, m_fixedValue->text(), m_firstRun->text().trimmed());
    } catch (const TallimarError &error) {
        m_problem->setText(error.Message());
        m_fixedValue->setFocus();
        return;
    }
    m_problem->clear();
    m_fixedValue->clear();
    m_firstRun->clear();
    ShowValues();
    m_list->setCurrentRow(int(m_values.size()) - 1);
    m_fixedValue->setFocus();
}

void FollowedValuesDialog::RemoveSelected()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_values.size()))
        return;
    m_values.erase(m_values.begin() + row);
    ShowValues();
    // The value that moved up into the gap is selected, or the new last one: removing row 2 of 3
    // gives min(2, 1) = 1. After the only value goes, min(0, -1) = -1 selects nothing.
    m_list->setCurrentRow(std::min(row, int(m_values.size()) - 1));
}

void FollowedValuesDialog::ShowValues()
{
    m_list->clear();
    for (const FollowedValue &value : m_values)
        m_list->addItem(FollowedValueText(value));
    // Refilling leaves no current row, so callers that want one select it afterwards. This also
    // disables Remove when the dialog opens, before any row change was signalled.
    m_remove->setEnabled(m_list->currentRow() >= 0);
}
