/*
 * Packs rows into one flat byte buffer and reads them back as views. RowCopies::Format writes the
 * fields and Copied takes them off in the same order, moving one pointer along; nothing marks
 * where a field begins, so both must change together.
 */
#include "records/RowFormatter.h"

#include "records/ReservedAppend.h"

void RowFormatter::Add(FormattedRows &rows, const RegistrationRowView &row) const
{
    // Format may throw halfway through a row, so these sizes mark where to cut the partial output
    // off.
    const qsizetype bytes = rows.bytes.size();
    const qsizetype text = rows.text.size();
    try {
        Format(rows, row);
    } catch (...) {
        rows.bytes.truncate(bytes);
        rows.text.truncate(text);
        throw;
    }
    ++rows.rows;
}

namespace
{

constexpr qint32 NoText = -1;

void PutText(ReservedAppend &out, std::optional<QByteArrayView> text)
{
    // An absent text takes four bytes, as does an empty one, whose length is 0; "abc" takes seven.
    const qint32 length = text ? qint32(text->size()) : NoText;
    out.Put(QByteArrayView(reinterpret_cast<const char *>(&length), sizeof length));
    if (text)
        out.Put(*text);
}

std::optional<QByteArrayView> TextAt(const char *&at)
{
    qint32 length = 0;
    // Copied out because texts of any length leave the numbers unaligned.
    std::memcpy(&length, at, sizeof length);
    at += sizeof length;
    if (length == NoText)
        return std::nullopt;
    // The view points into the buffer, so it lasts only while those bytes stay unchanged.
    const QByteArrayView text(at, length);
    at += length;
    return text;
}

qint64 TimeAt(const char *&at)
{
    qint64 seconds = 0;
    std::memcpy(&seconds, at, sizeof seconds);
    at += sizeof seconds;
    return seconds;
}

} // namespace

void RowCopies::Format(FormattedRows &rows, const RegistrationRowView &row) const
{
    // Must cover every Put below, since ReservedAppend checks no bounds.
    qsizetype most = (2 + DetailCount) * qsizetype(sizeof(qint32)) + 2 * qsizetype(sizeof(qint64)) + row.number.size()
        + (row.cell ? row.cell->size() : 0);
    for (const std::optional<QByteArrayView> &detail : row.details)
        most += detail ? detail->size() : 0;
    ReservedAppend out(rows.bytes, most);
    PutText(out, row.number);
    PutText(out, row.cell);
    for (const std::optional<QByteArrayView> &detail : row.details)
        PutText(out, detail);
    for (const qint64 seconds : { row.firstSeen, row.lastSeen })
        out.Put(QByteArrayView(reinterpret_cast<const char *>(&seconds), sizeof seconds));
}

RegistrationRowView RowCopies::Copied(const char *&at)
{
    RegistrationRowView row;
    row.number = TextAt(at).value_or(QByteArrayView(""));
    row.cell = TextAt(at);
    for (std::optional<QByteArrayView> &detail : row.details)
        detail = TextAt(at);
    row.firstSeen = TimeAt(at);
    row.lastSeen = TimeAt(at);
    return row;
}
