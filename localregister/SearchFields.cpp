#include "localregister/SearchFields.h"

#include "localregister/FieldName.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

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
    m_firstSeenNote = new QLabel(this);
    m_firstSeenNote->setObjectName(QStringLiteral("FirstSeenSinceNote"));
    m_firstSeenClear = new QToolButton(this);
    m_firstSeenClear->setObjectName(QStringLiteral("FirstSeenSinceClear"));
    m_firstSeenClear->setText(tr("Show all"));
    m_firstSeenClear->setAccessibleName(tr("Show all registrations, not only the update's new ones"));
    layout->addWidget(m_firstSeenNote, 1, 4);
    layout->addWidget(m_firstSeenClear, 1, 5);
    m_firstSeenNote->setVisible(false);
    m_firstSeenClear->setVisible(false);
    connect(m_firstSeenClear, &QToolButton::clicked, this, [this] {
        SetFirstSeenSince(std::nullopt);
        emit criteriaChanged();
    });
}

void SearchFields::SetFirstSeenSince(const std::optional<QDateTime> &since)
{
    m_firstSeenSince = since;
    if (since)
        m_firstSeenNote->setText(
            tr("New since the update of %1").arg(since->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    m_firstSeenNote->setVisible(since.has_value());
    m_firstSeenClear->setVisible(since.has_value());
}

void SearchFields::ShowFirstSeenSince(const QDateTime &since)
{
    {
        const QSignalBlocker blocker(this);
        for (QLineEdit *edit : { m_text, m_holder, m_software, m_numberPrefix })
            edit->clear();
        m_seenSinceOn->setChecked(false);
        SetFirstSeenSince(since);
    }
    emit criteriaChanged();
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
    // The update's time narrows more than a day would: the later of the two holds.
    if (m_firstSeenSince && (!criteria.seenSince || *criteria.seenSince < *m_firstSeenSince))
        criteria.seenSince = m_firstSeenSince;
    return criteria;
}

void SearchFields::Clear()
{
    {
        const QSignalBlocker blocker(this);
        for (QLineEdit *edit : { m_text, m_holder, m_software, m_numberPrefix })
            edit->clear();
        m_seenSinceOn->setChecked(false);
        SetFirstSeenSince(std::nullopt);
    }
    emit criteriaChanged();
}
