#pragma once

#include "records/Registration.h"

#include <QByteArrayView>

class SqliteStatement;

// The registration of a row whose columns are, in this order, number, cell, the seven details,
// first_seen and last_seen (as RegistrationSearch.h's queries select them).
Registration RowRegistration(const SqliteStatement &row);

// A time the register keeps, in seconds since the epoch, as a time in UTC.
QDateTime FromSeconds(qint64 seconds);

// A registration as its row holds it: the UTF-8 bytes of its texts (nothing for a null), and its
// times in seconds since the epoch. The bytes are SQLite's, valid until the row's statement steps
// on, or a caller's own (RegistrationBytes); writing them out spares a QString and a QDateTime per
// text and time.
struct RegistrationRowView {
    QByteArrayView number;
    std::optional<QByteArrayView> cell;
    std::array<std::optional<QByteArrayView>, DetailCount> details;
    qint64 firstSeen = 0;
    qint64 lastSeen = 0;
};

// The view of a row of the same columns as RowRegistration's. A text that is not valid UTF-8 (a
// file another program wrote) is read as RowRegistration reads it, its bad bytes replaced, into
// repaired, which the view then points into.
RegistrationRowView RowView(const SqliteStatement &row, std::array<QByteArray, 2 + DetailCount> &repaired);

// Whether the bytes are UTF-8 as RFC 3629 has it (no overlong form, no surrogate, nothing above
// U+10FFFF), which Qt's decoder reads and its encoder writes again byte for byte.
bool IsValidUtf8(QByteArrayView text);

// A registration's texts as UTF-8, kept for a view of them.
class RegistrationBytes
{
public:
    explicit RegistrationBytes(const Registration &registration);
    RegistrationBytes(const RegistrationBytes &) = delete;
    RegistrationBytes &operator=(const RegistrationBytes &) = delete;
    const RegistrationRowView &View() const { return m_view; }

private:
    std::array<QByteArray, 2 + DetailCount> m_texts;
    RegistrationRowView m_view;
};
