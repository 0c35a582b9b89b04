#pragma once

#include "records/RegistrationSearch.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

// The fields of a search of the local register: any text (as `tallimar-cli search TEXT`), holder,
// software name, registration-number prefix, and "first seen since" a date, or since a time to the
// second: the result set of an update (更新), what it saw first. Every change is a new search at once.
class SearchFields : public QWidget
{
    Q_OBJECT

public:
    explicit SearchFields(QWidget *parent = nullptr);

    SearchCriteria Criteria() const;
    // The field of any text, for Ctrl+F.
    QLineEdit *TextField() const { return m_text; }
    // Empties every field (Esc), the update's time too.
    void Clear();
    // The registrations first seen since the time, to the second, alone: the fields emptied, the
    // time shown with a button that takes it away.
    void ShowFirstSeenSince(const QDateTime &since);

signals:
    void criteriaChanged();

private:
    QLineEdit *AddField(const QString &objectName, const QString &label, int row, int column);
    void SetFirstSeenSince(const std::optional<QDateTime> &since);

    QLineEdit *m_text = nullptr;
    QLineEdit *m_holder = nullptr;
    QLineEdit *m_software = nullptr;
    QLineEdit *m_numberPrefix = nullptr;
    QCheckBox *m_seenSinceOn = nullptr;
    QDateEdit *m_seenSince = nullptr;
    std::optional<QDateTime> m_firstSeenSince;
    QLabel *m_firstSeenNote = nullptr;
    QToolButton *m_firstSeenClear = nullptr;
};
