#include "localregister/SearchFields.h"

#include "localregister/FieldName.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

SearchFields::SearchFields(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = AddField(QStringLiteral("SearchText"), tr("&Search:"), 0, 0);
    m_holder = AddField(QStringLiteral("HolderField"), tr("&Holder:"), 0, 2);
    m_software = AddField(QStringLiteral("SoftwareField"), tr("Soft&ware name:"), 1, 0);
    m_numberPrefix = AddField(QStringLiteral("NumberPrefixField"), tr("&Number begins with:"), 1, 2);
    m_seenSinceOn = new QCheckBox(tr("First seen s&ince:"), this);
    m_seenSinceOn->setObjectName(QStringLiteral("SeenSinceOn"));
    m_seenSince = new QDateEdit(QDate::currentDate(), this);
    m_seenSince->setObjectName(QStringLiteral("SeenSinceDate"));
    m_seenSince->setCalendarPopup(true);
    m_seenSince->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_seenSince->setEnabled(false);
    m_seenSince->setAccessibleName(tr("First seen since"));
    layout->addWidget(m_seenSinceOn, 0, 4);
    layout->addWidget(m_seenSince, 0, 5);
    connect(m_seenSinceOn, &QCheckBox::toggled, this, [this](bool on) {
        m_seenSince->setEnabled(on);
        emit criteriaChanged();
    });
    connect(m_seenSince, &QDateEdit::dateChanged, this, [this] {
        if (m_seenSinceOn->isChecked())
            emit criteriaChanged();
    });
}

QLineEdit *SearchFields::AddField(const QString &objectName, const QString &label, int row, int column)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setClearButtonEnabled(true);
    auto *caption = new QLabel(label, this);
    caption->setBuddy(edit);
    edit->setAccessibleName(FieldNameOfLabel(label));
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    connect(edit, &QLineEdit::textChanged, this, &SearchFields::criteriaChanged);
    return edit;
}

// A date is the start of that day in the local time zone, as `--seen-since 2024-05-01` reads it.
SearchCriteria SearchFields::Criteria() const
{
    // The texts as typed, as the command line takes its arguments.
    SearchCriteria criteria { m_text->text(), m_holder->text(), m_software->text(), m_numberPrefix->text() };
    if (m_seenSinceOn->isChecked())
        criteria.seenSince = SeenSinceTime(m_seenSince->date().toString(Qt::ISODate));
    return criteria;
}

void SearchFields::Clear()
{
    {
        const QSignalBlocker blocker(this);
        for (QLineEdit *edit : { m_text, m_holder, m_software, m_numberPrefix })
            edit->clear();
        m_seenSinceOn->setChecked(false);
    }
    emit criteriaChanged();
}
