#include "records/RegistrationLines.h"

#include "base/TallimarError.h"

#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{

const char *const DetailKeys[DetailCount]
    = { "classification", "fullName", "shortName", "version", "holderWithNationality", "firstPublished", "registered" };

// RFC 8259 section 7: the quotation mark, the reverse solidus and the control characters are
// escaped; every other character stands as its UTF-8 bytes.
void AppendJsonString(QByteArray &out, const QString &text)
{
    static const char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char byte : text.toUtf8()) {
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

void AppendMember(QByteArray &out, const char *key, const std::optional<QString> &value)
{
    out += out.size() == 1 ? "\"" : ",\"";
    out += key;
    out += "\":";
    if (value)
        AppendJsonString(out, *value);
    else
        out += "null";
}

[[noreturn]] void Refuse(const QString &problem)
{
    throw TallimarError(problem);
}

std::optional<QString> OptionalText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        Refuse(QStringLiteral("%1 is neither a text nor null").arg(QLatin1String(key)));
    return value.toString();
}

QDateTime RequiredTime(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        Refuse(QStringLiteral("%1 is missing or not a text").arg(QLatin1String(key)));
    const std::optional<QDateTime> time = ParseUtcTime(value.toString());
    if (!time)
        Refuse(QStringLiteral("%1 is not a time in ISO 8601 with its offset from UTC: %2")
                   .arg(QLatin1String(key), value.toString()));
    return *time;
}

} // namespace

const char *DetailKey(Detail detail)
{
    return DetailKeys[static_cast<int>(detail)];
}

QByteArray UtcTimeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate).toLatin1();
}

std::optional<QDateTime> ParseUtcTime(const QString &text)
{
    // A date alone, or a time without its offset, would be read in the reader's own time zone.
    if (!text.contains(u'T'))
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid() || time.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
}

QByteArray RegistrationJsonLine(const Registration &registration)
{
    QByteArray line("{");
    line.reserve(512);
    AppendMember(line, RegistrationNumberKey, registration.number);
    AppendMember(line, CellKey, registration.cell);
    for (int place = 0; place < DetailCount; ++place)
        AppendMember(line, DetailKeys[place], registration.details[place]);
    AppendMember(line, FirstSeenKey, QString::fromLatin1(UtcTimeText(registration.firstSeen)));
    AppendMember(line, LastSeenKey, QString::fromLatin1(UtcTimeText(registration.lastSeen)));
    line += "}\n";
    return line;
}

Registration ParseRegistrationJsonLine(QByteArrayView line)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        Refuse(QStringLiteral("no JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset + 1));
    if (!document.isObject())
        Refuse(QStringLiteral("no JSON object"));
    const QJsonObject object = document.object();
    Registration registration;
    const QJsonValue number = object.value(QLatin1String(RegistrationNumberKey));
    if (!number.isString() || number.toString().trimmed().isEmpty())
        Refuse(QStringLiteral("%1 is missing, empty or not a text").arg(QLatin1String(RegistrationNumberKey)));
    registration.number = number.toString().trimmed();
    registration.cell = OptionalText(object, CellKey);
    for (int place = 0; place < DetailCount; ++place)
        registration.details[place] = OptionalText(object, DetailKeys[place]);
    registration.firstSeen = RequiredTime(object, FirstSeenKey);
    registration.lastSeen = RequiredTime(object, LastSeenKey);
    if (registration.firstSeen > registration.lastSeen)
        Refuse(QStringLiteral("%1 is later than %2").arg(QLatin1String(FirstSeenKey), QLatin1String(LastSeenKey)));
    return registration;
}

qint64 ReadRegistrationLines(
    QIODevice &file, const QString &shownName, const std::function<void(const Registration &)> &each)
{
    // A line longer than this is no registration; it is not read into memory whole.
    constexpr qint64 MostLineBytes = 1 << 20;
    qint64 lineNumber = 0;
    qint64 registrations = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QByteArray line = file.readLine(MostLineBytes + 1);
        std::optional<Registration> registration;
        try {
            if (!line.endsWith('\n') && !file.atEnd())
                Refuse(QStringLiteral("longer than %1 bytes").arg(MostLineBytes));
            if (lineNumber == 1 && line.startsWith("\xEF\xBB\xBF"))
                line.remove(0, 3);
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                registration = ParseRegistrationJsonLine(line);
        } catch (const TallimarError &error) {
            std::throw_with_nested(
                TallimarError(QStringLiteral("%1, line %2: %3").arg(shownName).arg(lineNumber).arg(error.Message())));
        }
        if (registration) {
            ++registrations;
            each(*registration);
        }
    }
    if (const auto *device = qobject_cast<const QFileDevice *>(&file);
        device && device->error() != QFileDevice::NoError)
        throw TallimarError(QStringLiteral("%1 could not be read: %2").arg(shownName, device->errorString()));
    return registrations;
}
