#include "scans/HolderListJournal.h"

#include "base/files/AppendFile.h"
#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"
#include "scans/JournalOpening.h"
#include "scans/ScanRefusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace
{

// The texts of the journal in the user's language (tallimar-cli_*.ts); its own lines are not.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(HolderListJournal)
};

const QString JournalKind = QStringLiteral("tallimar-cli holder list journal");
constexpr int JournalVersion = 1;

// How a name's pages ended, as its line writes it.
const std::pair<HolderPagesEnd, QString> EndNames[] = { { HolderPagesEnd::LastPage, QStringLiteral("last page") },
    { HolderPagesEnd::RepeatedPage, QStringLiteral("repeated page") },
    { HolderPagesEnd::PageLimit, QStringLiteral("page limit") } };

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QJsonObject IdentityObject(const HolderListIdentity &identity)
{
    return { { QStringLiteral("journal"), JournalKind }, { QStringLiteral("version"), JournalVersion },
        { QStringLiteral("names"), QJsonArray::fromStringList(identity.names) },
        { QStringLiteral("allPages"), identity.allPages }, { QStringLiteral("serviceBase"), identity.serviceBase } };
}

QByteArray Line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QJsonObject> ObjectOf(QByteArrayView line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<HolderPagesEnd> EndOf(const QJsonValue &value)
{
    for (const auto &[end, name] : EndNames)
        if (value == name)
            return end;
    return std::nullopt;
}

QString EndName(HolderPagesEnd end)
{
    for (const auto &[each, name] : EndNames)
        if (each == end)
            return name;
    return {};
}

// A registration as the lookup read it: seven details, or none past the report's limit.
std::optional<HolderRegistration> RegistrationOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue details = object.value(QStringLiteral("details"));
    if (!object.value(QStringLiteral("number")).isString() || !details.isArray())
        return std::nullopt;
    HolderRegistration registration { object.value(QStringLiteral("number")).toString(), {} };
    for (const QJsonValue detail : details.toArray()) {
        if (!detail.isString())
            return std::nullopt;
        registration.details << detail.toString();
    }
    if (!registration.details.isEmpty() && registration.details.size() != DetailsPerRegistration)
        return std::nullopt;
    return registration;
}

// A name's line must name the list's next name.
std::optional<NameLookup> LookupOf(QByteArrayView line, qsizetype expectedIndex, const QString &expectedName)
{
    const std::optional<QJsonObject> object = ObjectOf(line);
    if (!object || object->value(QStringLiteral("index")).toInteger(-1) != expectedIndex
        || object->value(QStringLiteral("name")) != expectedName)
        return std::nullopt;
    const std::optional<HolderPagesEnd> end = EndOf(object->value(QStringLiteral("end")));
    const QJsonValue registrations = object->value(QStringLiteral("registrations"));
    if (!end || !registrations.isArray())
        return std::nullopt;
    NameLookup lookup { expectedName, object->value(QStringLiteral("pages")).toInt(-1), *end, {} };
    if (lookup.pagesRead < 1)
        return std::nullopt;
    for (const QJsonValue value : registrations.toArray()) {
        std::optional<HolderRegistration> registration = RegistrationOf(value);
        if (!registration)
            return std::nullopt;
        lookup.registrations.push_back(std::move(*registration));
    }
    return lookup;
}

void CheckIdentity(QByteArrayView headerLine, const HolderListIdentity &identity, const QString &path)
{
    const std::optional<QJsonObject> header = ObjectOf(headerLine);
    if (!header || header->value(QStringLiteral("journal")).toString() != JournalKind
        || header->value(QStringLiteral("version")).toInt() != JournalVersion)
        throw TallimarError(Text::tr("%1 is not a journal of a tallimar-cli holder list; remove it or choose "
                                     "another output file.")
                                .arg(ShownPath(path)));
    if (*header != IdentityObject(identity))
        throw ScanRefusal(Text::tr("The journal %1 belongs to another holder list (other names, another "
                                   "--all-pages or --service-base): resume it with those, or remove it to start "
                                   "over.")
                              .arg(ShownPath(path)));
}

} // namespace

QByteArray HolderListJournalHeader(const HolderListIdentity &identity)
{
    return Line(IdentityObject(identity));
}

QByteArray HolderListJournalLine(qsizetype nameIndex, const NameLookup &lookup)
{
    QJsonArray registrations;
    for (const HolderRegistration &registration : lookup.registrations)
        registrations.append(QJsonObject { { QStringLiteral("number"), registration.number },
            { QStringLiteral("details"), QJsonArray::fromStringList(registration.details) } });
    return Line({ { QStringLiteral("index"), nameIndex }, { QStringLiteral("name"), lookup.name },
        { QStringLiteral("pages"), lookup.pagesRead }, { QStringLiteral("end"), EndName(lookup.end) },
        { QStringLiteral("registrations"), registrations } });
}

// Lines are read up to the last "\n"; what follows it, or a last line that does not read, is a
// write cut short and is dropped. A bad line before the last is damage that no cut write makes.
HolderListJournalContents ParseHolderListJournal(
    const QByteArray &bytes, const HolderListIdentity &identity, const QString &path)
{
    const qsizetype headerEnd = bytes.indexOf('\n');
    // A journal is started with its whole first line at once, so one without it is none.
    CheckIdentity(headerEnd < 0 ? QByteArrayView() : QByteArrayView(bytes).first(headerEnd), identity, path);
    HolderListJournalContents contents;
    contents.validBytes = headerEnd + 1;
    qsizetype lineNumber = 1;
    for (qsizetype lineStart = headerEnd + 1; lineStart < bytes.size(); ++lineNumber) {
        const qsizetype lineEnd = bytes.indexOf('\n', lineStart);
        const bool last = lineEnd < 0 || lineEnd + 1 == bytes.size();
        const auto index = qsizetype(contents.names.size());
        // A name past the list's end is no name of this list.
        const std::optional<NameLookup> lookup = lineEnd < 0 || index >= identity.names.size()
            ? std::nullopt
            : LookupOf(QByteArrayView(bytes).sliced(lineStart, lineEnd - lineStart), index, identity.names.at(index));
        if (!lookup && last) {
            contents.cutLineDropped = true;
            break;
        }
        if (!lookup)
            throw TallimarError(Text::tr("The journal %1 is damaged at line %2; remove it to start the list over.")
                                    .arg(ShownPath(path), QString::number(lineNumber + 1)));
        contents.names.push_back(*lookup);
        contents.validBytes = lineEnd + 1;
        lineStart = lineEnd + 1;
    }
    return contents;
}

HolderListJournal::HolderListJournal(const QString &path, const HolderListIdentity &identity, bool resume,
    const std::function<void(const QString &)> &note)
    : m_path(path)
{
    const JournalNotes notes { Text::tr("The journal of an unfinished holder list lies beside the output: %1. "
                                        "Continue that list with --resume, or remove the journal to start over."),
        Text::tr("The journal's last line was cut off by an interrupted write; it is dropped and its name "
                 "is looked up again."),
        Text::tr("No journal at %1: the list starts at its first name.") };
    m_file = OpenJournal(
        path, resume, HolderListJournalHeader(identity),
        [&](const QByteArray &bytes) {
            HolderListJournalContents contents = ParseHolderListJournal(bytes, identity, path);
            m_earlierNames = std::move(contents.names);
            return JournalLinesRead { contents.validBytes, contents.cutLineDropped };
        },
        notes, note);
}

HolderListJournal::~HolderListJournal() = default;

void HolderListJournal::Append(const NameLookup &lookup)
{
    m_file->Append(HolderListJournalLine(qsizetype(m_earlierNames.size() + m_appended++), lookup), AppendFlush::Now);
}

void HolderListJournal::Remove()
{
    m_file.reset();
    RemoveFile(m_path);
}
