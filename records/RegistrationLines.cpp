#include "records/RegistrationLines.h"

#include "base/TallimarError.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <cstring>

namespace
{

const char *const DetailKeys[DetailCount]
    = { "classification", "fullName", "shortName", "version", "holderWithNationality", "firstPublished", "registered" };

// RFC 8259 section 7: the quotation mark, the reverse solidus and the control characters are
// escaped; every other character stands as its UTF-8 bytes, but for a U+FEFF that begins the
// text: Qt's JSON reader takes it for a byte-order mark and drops it, so it is written escaped.
// The bytes that need no escape are copied in runs. At most six bytes per byte, and two more.
void WriteJsonString(ReservedAppend &out, QByteArrayView text)
{
    static const char Hex[] = "0123456789abcdef";
    out.Put('"');
    if (text.startsWith("\xEF\xBB\xBF")) {
        out.Put("\\ufeff");
        text = text.sliced(3);
    }
    const char *run = text.data();
    const char *const end = run + text.size();
    for (const char *byte = run; byte != end; ++byte) {
        const auto value = static_cast<unsigned char>(*byte);
        if (value >= 0x20 && value != '"' && value != '\\')
            continue;
        out.Put(QByteArrayView(run, byte - run));
        run = byte + 1;
        switch (value) {
        case '"':
            out.Put("\\\"");
            break;
        case '\\':
            out.Put("\\\\");
            break;
        case '\b':
            out.Put("\\b");
            break;
        case '\f':
            out.Put("\\f");
            break;
        case '\n':
            out.Put("\\n");
            break;
        case '\r':
            out.Put("\\r");
            break;
        case '\t':
            out.Put("\\t");
            break;
        default:
            out.Put("\\u00");
            out.Put(Hex[value >> 4]);
            out.Put(Hex[value & 0xf]);
        }
    }
    out.Put(QByteArrayView(run, end - run));
    out.Put('"');
}

qsizetype MostJsonStringBytes(QByteArrayView text)
{
    return 6 * text.size() + 2;
}

// The longest member name, its quotation marks, colon and comma.
constexpr qsizetype MostKeyBytes = 32;

// A member's key, after the "{" or the members before it.
void WriteKey(ReservedAppend &out, const char *key, bool first)
{
    out.Put(first ? QByteArrayView("\"") : QByteArrayView(",\""));
    out.Put(QByteArrayView(key));
    out.Put("\":");
}

// The keys of a registration's line, each with the comma before it (but the first), made once:
// each is copied as a block of MostKeyBytes, which the line has reserved, and its own length kept,
// a copy of a size known here being a few moves rather than a call.
struct KeyBlock {
    char bytes[MostKeyBytes] = {};
    qsizetype length = 0;

    void WriteTo(ReservedAppend &out) const
    {
        std::memcpy(out.At(), bytes, MostKeyBytes);
        out.At() += length;
    }
};

constexpr int LineKeyCount = 4 + DetailCount;

const std::array<KeyBlock, LineKeyCount> &LineKeys()
{
    static const std::array<KeyBlock, LineKeyCount> keys = [] {
        std::array<const char *, LineKeyCount> names {};
        names[0] = RegistrationNumberKey;
        names[1] = CellKey;
        for (int place = 0; place < DetailCount; ++place)
            names[2 + place] = DetailKeys[place];
        names[2 + DetailCount] = FirstSeenKey;
        names[3 + DetailCount] = LastSeenKey;
        std::array<KeyBlock, LineKeyCount> blocks;
        for (int place = 0; place < LineKeyCount; ++place) {
            const QByteArray text = (place == 0 ? "\"" : ",\"") + QByteArray(names[place]) + "\":";
            Q_ASSERT(text.size() <= MostKeyBytes);
            std::memcpy(blocks[place].bytes, text.constData(), size_t(text.size()));
            blocks[place].length = text.size();
        }
        return blocks;
    }();
    return keys;
}

void WriteValue(ReservedAppend &out, std::optional<QByteArrayView> value)
{
    if (value)
        WriteJsonString(out, *value);
    else
        out.Put("null");
}

void WriteMember(ReservedAppend &out, const char *key, std::optional<QByteArrayView> value, bool first = false)
{
    WriteKey(out, key, first);
    if (value)
        WriteJsonString(out, *value);
    else
        out.Put("null");
}

} // namespace

void AppendJsonMember(QByteArray &out, const char *key, const std::optional<QString> &value)
{
    if (value)
        AppendJsonMember(out, key, std::optional<QByteArrayView>(value->toUtf8()));
    else
        AppendJsonMember(out, key, std::optional<QByteArrayView>());
}

void AppendJsonMember(QByteArray &out, const char *key, std::optional<QByteArrayView> value)
{
    const bool first = out.endsWith('{');
    ReservedAppend append(out, MostKeyBytes + (value ? MostJsonStringBytes(*value) : 4));
    WriteMember(append, key, value, first);
}

namespace
{

[[noreturn]] void Refuse(const QString &problem)
{
    throw TallimarError(problem);
}

// JSON lets a \u escape stand for half of a character alone (a lone surrogate): no page has such a
// text, and it could not be written as UTF-8 again.
QString WholeText(const QString &text, const char *key)
{
    if (!text.isValidUtf16())
        Refuse(QCoreApplication::translate("RegistrationLines", "%1 holds half of a character (a lone \\u escape)")
                   .arg(QLatin1String(key)));
    return text;
}

std::optional<QString> OptionalText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        Refuse(
            QCoreApplication::translate("RegistrationLines", "%1 is neither a text nor null").arg(QLatin1String(key)));
    return WholeText(value.toString(), key);
}

QDateTime RequiredTime(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        Refuse(QCoreApplication::translate("RegistrationLines", "%1 is missing or not a text").arg(QLatin1String(key)));
    const std::optional<QDateTime> time = ParseUtcTime(value.toString());
    if (!time)
        Refuse(QCoreApplication::translate(
            "RegistrationLines", "%1 is not a time in ISO 8601 with its offset from UTC: %2")
                   .arg(QLatin1String(key), value.toString()));
    return *time;
}

} // namespace

const char *DetailKey(Detail detail)
{
    return DetailKeys[static_cast<int>(detail)];
}

// Written out by hand: QDateTime::toString goes through the time zone machinery, which costs more
// than the rest of a line.
QByteArray UtcTimeText(const QDateTime &time)
{
    constexpr qint64 SecondsPerDay = 24 * 3600;
    const qint64 seconds = time.toSecsSinceEpoch();
    const qint64 days = seconds / SecondsPerDay - (seconds % SecondsPerDay < 0 ? 1 : 0);
    const qint64 second = seconds - days * SecondsPerDay;
    const QDate date = QDate(1970, 1, 1).addDays(days);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year(), date.month(), date.day(),
        int(second / 3600), int(second / 60 % 60), int(second % 60));
    return text;
}

// Days since 1970-01-01 as a date of the proleptic Gregorian calendar, by eras of 400 years
// (146,097 days each) that begin on 1 March, so that a leap day ends its year.
char *WriteUtcTimeText(char *at, qint64 seconds)
{
    constexpr qint64 SecondsPerDay = 24 * 3600;
    // From 0001-01-01 to 9999-12-31: the years of four digits, which the calendar below writes as
    // QDate does; the rest as UtcTimeText writes them.
    constexpr qint64 Earliest = -62135596800;
    constexpr qint64 Latest = 253402300799;
    if (seconds < Earliest || seconds > Latest) {
        const QByteArray text = UtcTimeText(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
        std::memcpy(at, text.constData(), size_t(std::min<qsizetype>(text.size(), MostUtcTimeBytes)));
        return at + std::min<qsizetype>(text.size(), MostUtcTimeBytes);
    }
    const qint64 days = seconds / SecondsPerDay - (seconds % SecondsPerDay < 0 ? 1 : 0);
    const qint64 second = seconds - days * SecondsPerDay;
    const qint64 shifted = days + 719468;
    const qint64 era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const qint64 dayOfEra = shifted - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const qint64 day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const qint64 month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const auto digits = [&at](qint64 value, int width, char after) {
        for (int place = width - 1; place >= 0; --place, value /= 10)
            at[place] = char('0' + value % 10);
        at[width] = after;
        at += width + 1;
    };
    digits(year, 4, '-');
    digits(month, 2, '-');
    digits(day, 2, 'T');
    digits(second / 3600, 2, ':');
    digits(second / 60 % 60, 2, ':');
    digits(second % 60, 2, 'Z');
    return at;
}

void AppendUtcTimeText(QByteArray &out, qint64 seconds)
{
    ReservedAppend append(out, MostUtcTimeBytes);
    append.At() = WriteUtcTimeText(append.At(), seconds);
}

std::optional<QDateTime> ParseUtcTime(const QString &text)
{
    // ISO 8601's extended form, and nothing around it: Qt's own reading passes over text after a
    // date and takes a time without its offset in the reader's own time zone.
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]"
                                                        "{2})(?:[.,][0-9]+)?(?:Z|([+-])([0-9]{2}):([0-9]{2}))$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto field = [&](int place) { return match.capturedView(place).toInt(); };
    const QDate date(field(1), field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    if (!date.isValid() || !time.isValid() || field(8) > 23 || field(9) > 59)
        return std::nullopt;
    const int offset = (field(8) * 60 + field(9)) * 60 * (match.capturedView(7) == u'-' ? -1 : 1);
    // The fraction of a second is dropped: the register keeps whole seconds.
    const QDateTime utc = QDateTime(date, time, Qt::UTC).addSecs(-offset);
    // Only a time the lines can write again: its year in UTC has four digits.
    if (utc.date().year() < 1 || utc.date().year() > 9999)
        return std::nullopt;
    return utc;
}

QByteArray RegistrationJsonLine(const Registration &registration)
{
    QByteArray line;
    line.reserve(512);
    AppendRegistrationJsonLine(line, RegistrationBytes(registration).View());
    return line;
}

void AppendRegistrationJsonLine(QByteArray &out, const RegistrationRowView &row)
{
    qsizetype most = (LineKeyCount + 1) * MostKeyBytes + 2 * MostUtcTimeBytes + 8 + MostJsonStringBytes(row.number);
    for (const std::optional<QByteArrayView> &text : row.details)
        most += text ? MostJsonStringBytes(*text) : 4;
    most += row.cell ? MostJsonStringBytes(*row.cell) : 4;
    const auto &keys = LineKeys();
    ReservedAppend append(out, most);
    append.Put('{');
    keys[0].WriteTo(append);
    WriteJsonString(append, row.number);
    keys[1].WriteTo(append);
    WriteValue(append, row.cell);
    for (int place = 0; place < DetailCount; ++place) {
        keys[2 + place].WriteTo(append);
        WriteValue(append, row.details[place]);
    }
    for (const auto &[key, seconds] :
        { std::pair { 2 + DetailCount, row.firstSeen }, { 3 + DetailCount, row.lastSeen } }) {
        keys[key].WriteTo(append);
        append.Put('"');
        append.At() = WriteUtcTimeText(append.At(), seconds);
        append.Put('"');
    }
    append.Put("}\n");
}

Registration ParseRegistrationJsonLine(QByteArrayView line)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        Refuse(QCoreApplication::translate("RegistrationLines", "no JSON (%1 at byte %2)")
                   .arg(error.errorString())
                   .arg(error.offset + 1));
    if (!document.isObject())
        Refuse(QCoreApplication::translate("RegistrationLines", "no JSON object"));
    const QJsonObject object = document.object();
    Registration registration;
    const QJsonValue number = object.value(QLatin1String(RegistrationNumberKey));
    if (!number.isString() || number.toString().trimmed().isEmpty())
        Refuse(QCoreApplication::translate("RegistrationLines", "%1 is missing, empty or not a text")
                   .arg(QLatin1String(RegistrationNumberKey)));
    registration.number = WholeText(number.toString().trimmed(), RegistrationNumberKey);
    registration.cell = OptionalText(object, CellKey);
    for (int place = 0; place < DetailCount; ++place)
        registration.details[place] = OptionalText(object, DetailKeys[place]);
    registration.firstSeen = RequiredTime(object, FirstSeenKey);
    registration.lastSeen = RequiredTime(object, LastSeenKey);
    if (registration.firstSeen > registration.lastSeen)
        Refuse(QCoreApplication::translate("RegistrationLines", "%1 is later than %2")
                   .arg(QLatin1String(FirstSeenKey), QLatin1String(LastSeenKey)));
    return registration;
}

namespace
{

// A JSON string without an escape at `at`, its bytes between the quotation marks; `at` moved past it.
std::optional<QByteArrayView> PlainString(const char *&at, const char *end)
{
    if (at == end || *at != '"')
        return std::nullopt;
    const char *const start = ++at;
    while (at != end && *at != '"') {
        if (*at == '\\' || static_cast<unsigned char>(*at) < 0x20)
            return std::nullopt;
        ++at;
    }
    if (at == end)
        return std::nullopt;
    return QByteArrayView(start, at++ - start);
}

// A member's value: a plain string, or null (nothing inside, but read).
bool PlainValue(const char *&at, const char *end, std::optional<QByteArrayView> &value)
{
    if (end - at >= 4 && std::memcmp(at, "null", 4) == 0) {
        at += 4;
        value.reset();
        return true;
    }
    value = PlainString(at, end);
    return value && IsValidUtf8(*value);
}

bool IsAsciiLetterOrDigit(char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// "2024-05-01T08:30:00Z" as ParseUtcTime reads it, of a year from 1 on.
std::optional<qint64> WrittenTime(QByteArrayView text)
{
    static const char Form[] = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != qsizetype(sizeof Form - 1))
        return std::nullopt;
    for (qsizetype place = 0; place < text.size(); ++place)
        if (Form[place] == 'd' ? (text[place] < '0' || text[place] > '9') : text[place] != Form[place])
            return std::nullopt;
    const auto number = [&](int from, int length) {
        int value = 0;
        for (int place = from; place < from + length; ++place)
            value = value * 10 + (text[place] - '0');
        return value;
    };
    const int year = number(0, 4);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    if (year < 1 || !QDate::isValid(year, number(5, 2), number(8, 2)) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const qint64 days = QDate(year, number(5, 2), number(8, 2)).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

} // namespace

std::optional<RegistrationRowView> ReadWrittenLine(QByteArrayView line)
{
    const char *at = line.data();
    const char *const end = at + line.size();
    if (at == end || *at++ != '{')
        return std::nullopt;
    const auto &keys = LineKeys();
    const auto key = [&](int place) {
        const KeyBlock &block = keys[place];
        if (end - at < block.length || std::memcmp(at, block.bytes, size_t(block.length)) != 0)
            return false;
        at += block.length;
        return true;
    };
    RegistrationRowView row;
    std::optional<QByteArrayView> number;
    if (!key(0) || !PlainValue(at, end, number) || !number || number->isEmpty()
        || !IsAsciiLetterOrDigit(number->front()) || !IsAsciiLetterOrDigit(number->back()))
        return std::nullopt;
    row.number = *number;
    if (!key(1) || !PlainValue(at, end, row.cell))
        return std::nullopt;
    for (int place = 0; place < DetailCount; ++place)
        if (!key(2 + place) || !PlainValue(at, end, row.details[place]))
            return std::nullopt;
    std::optional<QByteArrayView> times[2];
    for (int place = 0; place < 2; ++place)
        if (!key(2 + DetailCount + place) || !(times[place] = PlainString(at, end)))
            return std::nullopt;
    if (at + 1 != end || *at != '}')
        return std::nullopt;
    const std::optional<qint64> firstSeen = WrittenTime(*times[0]);
    const std::optional<qint64> lastSeen = WrittenTime(*times[1]);
    if (!firstSeen || !lastSeen || *firstSeen > *lastSeen)
        return std::nullopt;
    row.firstSeen = *firstSeen;
    row.lastSeen = *lastSeen;
    return row;
}

namespace
{

// Reads the lines of the file, handing each one that is not empty (without its line break, and
// the byte-order mark before the first) to read, which throws what is wrong with it; the failure
// is given the file's name and the line's number.
qint64 ReadLines(QIODevice &file, const QString &shownName, const std::function<void(QByteArrayView line)> &read)
{
    // A line longer than this is no registration; it is not read into memory whole.
    constexpr qint64 MostLineBytes = 1 << 20;
    qint64 lineNumber = 0;
    qint64 registrations = 0;
    // One buffer for every line: QIODevice::readLine(qint64) would allocate its whole bound per line.
    QByteArray buffer(MostLineBytes + 2, Qt::Uninitialized);
    while (!file.atEnd()) {
        ++lineNumber;
        const qint64 bytesRead = file.readLine(buffer.data(), buffer.size());
        if (bytesRead < 0)
            break;
        QByteArrayView line(buffer.constData(), bytesRead);
        try {
            if (line.size() > MostLineBytes && !line.endsWith('\n'))
                Refuse(QCoreApplication::translate("RegistrationLines", "longer than %1 bytes").arg(MostLineBytes));
            if (lineNumber == 1 && line.startsWith("\xEF\xBB\xBF"))
                line = line.sliced(3);
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            ++registrations;
            read(line);
        } catch (const TallimarError &error) {
            std::throw_with_nested(TallimarError(QCoreApplication::translate("RegistrationLines", "%1, line %2: %3")
                                                     .arg(shownName, QString::number(lineNumber), error.Message())));
        }
    }
    if (const auto *device = qobject_cast<const QFileDevice *>(&file);
        device && device->error() != QFileDevice::NoError)
        throw TallimarError(QCoreApplication::translate("RegistrationLines", "%1 could not be read: %2")
                                .arg(shownName, device->errorString()));
    return registrations;
}

std::optional<QString> TextOf(std::optional<QByteArrayView> bytes)
{
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

// What each throws is not the line's fault: it is handed on as it is, without the line's number.
struct NotTheLines {
    std::exception_ptr failure;
};

} // namespace

qint64 ReadRegistrationLines(
    QIODevice &file, const QString &shownName, const std::function<void(const Registration &)> &each)
{
    return ReadRegistrationRows(file, shownName, [&](const RegistrationRowView &row) {
        Registration registration { QString::fromUtf8(row.number), TextOf(row.cell), {},
            QDateTime::fromSecsSinceEpoch(row.firstSeen, Qt::UTC),
            QDateTime::fromSecsSinceEpoch(row.lastSeen, Qt::UTC) };
        for (int place = 0; place < DetailCount; ++place)
            registration.details[place] = TextOf(row.details[place]);
        each(registration);
    });
}

qint64 ReadRegistrationRows(
    QIODevice &file, const QString &shownName, const std::function<void(const RegistrationRowView &)> &each)
{
    try {
        return ReadLines(file, shownName, [&](QByteArrayView line) {
            std::optional<RegistrationBytes> parsed;
            std::optional<RegistrationRowView> row = ReadWrittenLine(line);
            if (!row) {
                parsed.emplace(ParseRegistrationJsonLine(line));
                row = parsed->View();
            }
            try {
                each(*row);
            } catch (...) {
                throw NotTheLines { std::current_exception() };
            }
        });
    } catch (const NotTheLines &passed) {
        std::rethrow_exception(passed.failure);
    }
}
