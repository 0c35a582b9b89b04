#pragma once

#include "records/RegistrationSearch.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;

// The fields of a search of the local register: any text (as `tallimar-cli search TEXT`), holder,
// software name, registration-number prefix, and "first seen since" a date. Every change is a new
// search at once.
class SearchFields : public QWidget
{
    Q_OBJECT

public:
    explicit SearchFields(QWidget *parent = nullptr);

    SearchCriteria Criteria() const;
    // The field of any text, for Ctrl+F.
    QLineEdit *TextField() const { return m_text; }
    // Empties every field (Esc).
    void Clear();

signals:
    void criteriaChanged();

private:
    QLineEdit *AddField(const QString &objectName, const QString &label, int row, int column);

    QLineEdit *m_text = nullptr;
    QLineEdit *m_holder = nullptr;
    QLineEdit *m_software = nullptr;
    QLineEdit *m_numberPrefix = nullptr;
    QCheckBox *m_seenSinceOn = nullptr;
    QDateEdit *m_seenSince = nullptr;
};
