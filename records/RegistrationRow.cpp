#include "records/RegistrationRow.h"

#include "records/Sqlite.h"

#include <cstring>

QDateTime FromSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

Registration RowRegistration(const SqliteStatement &row)
{
    Registration registration;
    registration.number = row.Text(0);
    registration.cell = row.OptionalText(1);
    for (int place = 0; place < DetailCount; ++place)
        registration.details[place] = row.OptionalText(2 + place);
    registration.firstSeen = FromSeconds(row.Integer(2 + DetailCount));
    registration.lastSeen = FromSeconds(row.Integer(3 + DetailCount));
    return registration;
}

// A run of eight ASCII bytes at a time.
bool IsValidUtf8(QByteArrayView text)
{
    const auto *byte = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *const end = byte + text.size();
    const auto continues = [](unsigned char value) { return (value & 0xC0) == 0x80; };
    while (byte != end) {
        if (end - byte >= 8) {
            quint64 eight;
            std::memcpy(&eight, byte, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                byte += 8;
                continue;
            }
        }
        const unsigned char lead = *byte;
        if (lead < 0x80) {
            byte += 1;
            continue;
        }
        // A lead byte of two, three or four bytes, and its continuation bytes; the second byte's
        // range shuts out the overlong forms (E0, F0), the surrogates (ED) and what lies beyond
        // U+10FFFF (F4).
        if (lead < 0xC2 || lead > 0xF4)
            return false;
        const qsizetype length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (end - byte < length)
            return false;
        for (qsizetype place = 1; place < length; ++place)
            if (!continues(byte[place]))
                return false;
        if ((lead == 0xE0 && byte[1] < 0xA0) || (lead == 0xED && byte[1] >= 0xA0) || (lead == 0xF0 && byte[1] < 0x90)
            || (lead == 0xF4 && byte[1] >= 0x90))
            return false;
        byte += length;
    }
    return true;
}

namespace
{

std::optional<QByteArrayView> ValidText(
    const SqliteStatement &row, int column, std::array<QByteArray, 2 + DetailCount> &repaired)
{
    const std::optional<QByteArrayView> bytes = row.OptionalBytes(column);
    if (!bytes || IsValidUtf8(*bytes))
        return bytes;
    repaired[column] = row.Text(column).toUtf8();
    return QByteArrayView(repaired[column]);
}

} // namespace

RegistrationRowView RowView(const SqliteStatement &row, std::array<QByteArray, 2 + DetailCount> &repaired)
{
    RegistrationRowView view;
    view.number = ValidText(row, 0, repaired).value_or(QByteArrayView(""));
    view.cell = ValidText(row, 1, repaired);
    for (int place = 0; place < DetailCount; ++place)
        view.details[place] = ValidText(row, 2 + place, repaired);
    view.firstSeen = row.Integer(2 + DetailCount);
    view.lastSeen = row.Integer(3 + DetailCount);
    return view;
}

namespace
{

std::optional<QByteArrayView> Kept(const std::optional<QString> &text, QByteArray &bytes)
{
    if (!text)
        return std::nullopt;
    bytes = text->toUtf8();
    return bytes.isNull() ? QByteArrayView("") : QByteArrayView(bytes);
}

} // namespace

RegistrationBytes::RegistrationBytes(const Registration &registration)
{
    m_texts[0] = registration.number.toUtf8();
    m_view.number = m_texts[0].isNull() ? QByteArrayView("") : QByteArrayView(m_texts[0]);
    m_view.cell = Kept(registration.cell, m_texts[1]);
    for (int place = 0; place < DetailCount; ++place)
        m_view.details[place] = Kept(registration.details[place], m_texts[2 + place]);
    m_view.firstSeen = registration.firstSeen.toSecsSinceEpoch();
    m_view.lastSeen = registration.lastSeen.toSecsSinceEpoch();
}
