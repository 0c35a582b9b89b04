#include "records/RegistrationLines.h"

#include "base/TallimarError.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>

namespace
{

const char *const DetailKeys[DetailCount]
    = { "classification", "fullName", "shortName", "version", "holderWithNationality", "firstPublished", "registered" };

// RFC 8259 section 7: the quotation mark, the reverse solidus and the control characters are
// escaped; every other character stands as its UTF-8 bytes, but for a U+FEFF that begins the
// text: Qt's JSON reader takes it for a byte-order mark and drops it, so it is written escaped.
void AppendJsonString(QByteArray &out, const QString &text)
{
    static const char Hex[] = "0123456789abcdef";
    out += '"';
    const bool leadingMark = text.startsWith(QChar(0xFEFF));
    if (leadingMark)
        out += "\\ufeff";
    for (const char byte : QStringView(text).sliced(leadingMark ? 1 : 0).toUtf8()) {
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(byte) < 0x20) {
                out += "\\u00";
                out += Hex[byte >> 4];
                out += Hex[byte & 0xf];
            } else {
                out += byte;
            }
        }
    }
    out += '"';
}

} // namespace

void AppendJsonMember(QByteArray &out, const char *key, const std::optional<QString> &value)
{
    out += out.size() == 1 ? "\"" : ",\"";
    out += key;
    out += "\":";
    if (value)
        AppendJsonString(out, *value);
    else
        out += "null";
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
    QByteArray line("{");
    line.reserve(512);
    AppendJsonMember(line, RegistrationNumberKey, registration.number);
    AppendJsonMember(line, CellKey, registration.cell);
    for (int place = 0; place < DetailCount; ++place)
        AppendJsonMember(line, DetailKeys[place], registration.details[place]);
    AppendJsonMember(line, FirstSeenKey, QString::fromLatin1(UtcTimeText(registration.firstSeen)));
    AppendJsonMember(line, LastSeenKey, QString::fromLatin1(UtcTimeText(registration.lastSeen)));
    line += "}\n";
    return line;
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

qint64 ReadRegistrationLines(
    QIODevice &file, const QString &shownName, const std::function<void(const Registration &)> &each)
{
    // A line longer than this is no registration; it is not read into memory whole.
    constexpr qint64 MostLineBytes = 1 << 20;
    qint64 lineNumber = 0;
    qint64 registrations = 0;
    // One buffer for every line: QIODevice::readLine(qint64) would allocate its whole bound per line.
    QByteArray buffer(MostLineBytes + 2, Qt::Uninitialized);
    while (!file.atEnd()) {
        ++lineNumber;
        const qint64 read = file.readLine(buffer.data(), buffer.size());
        if (read < 0)
            break;
        QByteArrayView line(buffer.constData(), read);
        std::optional<Registration> registration;
        try {
            if (line.size() > MostLineBytes && !line.endsWith('\n'))
                Refuse(QCoreApplication::translate("RegistrationLines", "longer than %1 bytes").arg(MostLineBytes));
            if (lineNumber == 1 && line.startsWith("\xEF\xBB\xBF"))
                line = line.sliced(3);
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                registration = ParseRegistrationJsonLine(line);
        } catch (const TallimarError &error) {
            std::throw_with_nested(TallimarError(QCoreApplication::translate("RegistrationLines", "%1, line %2: %3")
                                                     .arg(shownName, QString::number(lineNumber),
                                                         error.Message())));
        }
        if (registration) {
            ++registrations;
            each(*registration);
        }
    }
    if (const auto *device = qobject_cast<const QFileDevice *>(&file);
        device && device->error() != QFileDevice::NoError)
        throw TallimarError(QCoreApplication::translate("RegistrationLines", "%1 could not be read: %2")
                                .arg(shownName, device->errorString()));
    return registrations;
}
