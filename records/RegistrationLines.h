#pragma once

#include "base/TallimarError.h"
#include "records/Registration.h"
#include "records/RegistrationRow.h"
#include "records/ReservedAppend.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

class QIODevice;

// Registrations as JSON lines: what `search --format jsonl` writes and `register import` reads.
// One object per line, UTF-8, ended by "\n", its members in this order: registrationNumber, cell,
// the seven details, firstSeen and lastSeen; a cell or detail no page has shown is null; times are
// ISO 8601 in UTC ("2024-05-01T08:30:00Z"). The member names are the ones every JSON line of
// tallimar-cli gives these fields, its range and holder output included: they are named here alone.

inline constexpr char RegistrationNumberKey[] = "registrationNumber";
inline constexpr char CellKey[] = "cell";
inline constexpr char FirstSeenKey[] = "firstSeen";
inline constexpr char LastSeenKey[] = "lastSeen";

// The member name of a detail: classification, fullName, shortName, version,
// holderWithNationality, firstPublished, registered.
const char *DetailKey(Detail detail);

QByteArray RegistrationJsonLine(const Registration &registration);
// The same line of a row's bytes, appended to out.
void AppendRegistrationJsonLine(QByteArray &out, const RegistrationRowView &row);

// One member of a JSON line, after the "{" or the members before it: the key, and the value as a
// JSON string, or null for nothing (RFC 8259: the quotation mark, the reverse solidus and the
// control characters escaped, every other character as its UTF-8 bytes). Every JSON line of
// tallimar-cli is written through it, so that all escape alike.
void AppendJsonMember(QByteArray &out, const char *key, const std::optional<QString> &value);
// The same of a text's UTF-8 bytes.
void AppendJsonMember(QByteArray &out, const char *key, std::optional<QByteArrayView> value);

// The registration of one line, without its line break. Throws TallimarError saying what is wrong
// with it: no JSON object, a member missing or of the wrong kind, a time that is not ISO 8601 with
// its offset from UTC, firstSeen after lastSeen. Members of other names are passed over.
Registration ParseRegistrationJsonLine(QByteArrayView line);

// Reads the lines of file (named shownName in messages) from where it stands and calls each with
// every registration; an empty line is passed over, a byte-order mark before the first one too.
// Returns how many registrations there were. A bad line throws TallimarError naming the file, the
// line's number and what is wrong with it.
qint64 ReadRegistrationLines(
    QIODevice &file, const QString &shownName, const std::function<void(const Registration &)> &each);

// The same, each registration as a view of its line's bytes (valid during the call) where the line
// is as RegistrationJsonLine writes it, or of the registration that ParseRegistrationJsonLine read.
// The same registrations, and the same failures.
qint64 ReadRegistrationRows(
    QIODevice &file, const QString &shownName, const std::function<void(const RegistrationRowView &)> &each);

// A line as RegistrationJsonLine writes it: its members in their order, every text valid UTF-8
// without an escape, the number without a blank around it, the times of four-digit years in UTC
// ("Z"), firstSeen not after lastSeen. Its registration as a view of the line's bytes, or nothing
// for any other line (which ParseRegistrationJsonLine reads, or refuses).
std::optional<RegistrationRowView> ReadWrittenLine(QByteArrayView line);

// A time as the lines write it, and back: ISO 8601's extended form, a date, "T", a time of day
// (its fraction of a second dropped) and "Z" or an offset such as "+08:00"; nothing for any other
// text, and for a time whose year in UTC is not one of 1 to 9999, which the lines could not write.
QByteArray UtcTimeText(const QDateTime &time);
// The same of a time in seconds since the epoch, appended to out, or written at `at` (at most
// MostUtcTimeBytes) with the place after it returned.
void AppendUtcTimeText(QByteArray &out, qint64 seconds);
inline constexpr qsizetype MostUtcTimeBytes = 40;
char *WriteUtcTimeText(char *at, qint64 seconds);
std::optional<QDateTime> ParseUtcTime(const QString &text);
