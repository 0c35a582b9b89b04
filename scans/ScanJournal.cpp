#include "scans/ScanJournal.h"

#include "base/files/AppendFile.h"
#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"
#include "scans/JournalOpening.h"
#include "scans/ScanRefusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace
{

// The texts of the journal in the user's language (tallimar-cli_*.ts); its own lines are not.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ScanJournal)
};

const QString JournalKind = QStringLiteral("tallimar-cli range journal");
constexpr int JournalVersion = 1;

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QJsonObject IdentityObject(const ScanIdentity &identity)
{
    return { { QStringLiteral("journal"), JournalKind }, { QStringLiteral("version"), JournalVersion },
        { QStringLiteral("fixed"), identity.fixedValue }, { QStringLiteral("start"), identity.bounds.start },
        { QStringLiteral("end"), identity.bounds.end }, { QStringLiteral("serviceBase"), identity.serviceBase } };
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

// A page line must name the page that follows the ones before it.
std::optional<PageRecord> PageOf(QByteArrayView line, qint64 expectedOffset)
{
    const std::optional<QJsonObject> object = ObjectOf(line);
    if (!object || object->value(QStringLiteral("page")).toInteger(-1) != expectedOffset
        || !object->value(QStringLiteral("number")).isString())
        return std::nullopt;
    PageRecord page { expectedOffset, object->value(QStringLiteral("number")).toString(), std::nullopt };
    const QJsonValue listed = object->value(QStringLiteral("listed"));
    if (listed.isString())
        page.listedText = listed.toString();
    else if (!listed.isUndefined())
        return std::nullopt;
    // Journals written before the local register told what was new have no "new".
    const QJsonValue firstRecorded = object->value(QStringLiteral("new"));
    if (firstRecorded.isBool())
        page.firstRecorded = firstRecorded.toBool();
    else if (!firstRecorded.isUndefined())
        return std::nullopt;
    return page;
}

void CheckIdentity(QByteArrayView headerLine, const ScanIdentity &identity, const QString &path)
{
    const std::optional<QJsonObject> header = ObjectOf(headerLine);
    if (!header || header->value(QStringLiteral("journal")).toString() != JournalKind
        || header->value(QStringLiteral("version")).toInt() != JournalVersion)
        throw TallimarError(Text::tr("%1 is not a journal of a tallimar-cli range scan; remove it or "
                                     "choose another output file.")
                                .arg(ShownPath(path)));
    if (*header != IdentityObject(identity))
        throw ScanRefusal(Text::tr("The journal %1 belongs to another scan (range %2 %3 %4, --service-base "
                                   "%5): resume it with those arguments, or remove it to start over.")
                              .arg(ShownPath(path), header->value(QStringLiteral("fixed")).toString(),
                                  QString::number(header->value(QStringLiteral("start")).toInt()),
                                  QString::number(header->value(QStringLiteral("end")).toInt()),
                                  header->value(QStringLiteral("serviceBase")).toString()));
}

} // namespace

QString JournalPath(const QString &outputPath)
{
    return outputPath + QStringLiteral(".journal");
}

QByteArray JournalHeader(const ScanIdentity &identity)
{
    return Line(IdentityObject(identity));
}

QByteArray JournalLine(const PageRecord &page)
{
    QJsonObject object { { QStringLiteral("page"), page.pageOffset },
        { QStringLiteral("number"), page.registrationNumber } };
    if (page.listedText)
        object.insert(QStringLiteral("listed"), *page.listedText);
    if (page.firstRecorded)
        object.insert(QStringLiteral("new"), true);
    return Line(object);
}

std::optional<ScanIdentity> ReadJournalIdentity(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    const std::optional<QJsonObject> header
        = ObjectOf(QByteArrayView(*bytes).first(std::max<qsizetype>(0, bytes->indexOf('\n'))));
    if (!header || header->value(QStringLiteral("journal")).toString() != JournalKind
        || header->value(QStringLiteral("version")).toInt() != JournalVersion)
        return std::nullopt;
    const QJsonValue start = header->value(QStringLiteral("start"));
    const QJsonValue end = header->value(QStringLiteral("end"));
    return ScanIdentity { header->value(QStringLiteral("fixed")).toString(),
        { qint32(start.toInteger()), qint32(end.toInteger()) },
        header->value(QStringLiteral("serviceBase")).toString() };
}

// Lines are read up to the last "\n"; what follows it, or a last line that does not read, is a
// write cut short and is dropped. A bad line before the last is damage that no cut write makes.
JournalContents ParseJournal(const QByteArray &bytes, const ScanIdentity &identity, const QString &path)
{
    const qsizetype headerEnd = bytes.indexOf('\n');
    // A journal is started with its whole first line at once, so one without it is none.
    CheckIdentity(headerEnd < 0 ? QByteArrayView() : QByteArrayView(bytes).first(headerEnd), identity, path);
    JournalContents contents;
    contents.validBytes = headerEnd + 1;
    qsizetype lineNumber = 1;
    for (qsizetype lineStart = headerEnd + 1; lineStart < bytes.size(); ++lineNumber) {
        const qsizetype lineEnd = bytes.indexOf('\n', lineStart);
        const bool last = lineEnd < 0 || lineEnd + 1 == bytes.size();
        // A page past the range's end is no page of this scan.
        const auto pageOffset = qint64(contents.pages.size());
        const std::optional<PageRecord> page = lineEnd < 0 || pageOffset >= identity.bounds.PageCount()
            ? std::nullopt
            : PageOf(QByteArrayView(bytes).sliced(lineStart, lineEnd - lineStart), pageOffset);
        if (!page && last) {
            contents.cutLineDropped = true;
            break;
        }
        if (!page)
            throw TallimarError(Text::tr("The journal %1 is damaged at line %2; remove it to start the scan over.")
                                    .arg(ShownPath(path), QString::number(lineNumber + 1)));
        contents.pages.push_back(*page);
        contents.validBytes = lineEnd + 1;
        lineStart = lineEnd + 1;
    }
    return contents;
}

ScanJournal::ScanJournal(
    const QString &path, const ScanIdentity &identity, bool resume, const std::function<void(const QString &)> &note)
    : m_path(path)
{
    const JournalNotes notes { Text::tr("The journal of an unfinished scan lies beside the output: %1. Continue "
                                        "that scan with --resume, or remove the journal to start over."),
        Text::tr("The journal's last line was cut off by an interrupted write; it is dropped "
                 "and its page is fetched again."),
        Text::tr("No journal at %1: the scan starts at its first page.") };
    m_file = OpenJournal(
        path, resume, JournalHeader(identity),
        [&](const QByteArray &bytes) {
            JournalContents contents = ParseJournal(bytes, identity, path);
            m_earlierPages = std::move(contents.pages);
            return JournalLinesRead { contents.validBytes, contents.cutLineDropped };
        },
        notes, note);
}

ScanJournal::~ScanJournal() = default;

void ScanJournal::Append(const PageRecord &page, PageSource source)
{
    m_file->Append(JournalLine(page), source == PageSource::Fetched ? AppendFlush::Now : AppendFlush::WithTheNext);
}

void ScanJournal::Remove()
{
    m_file.reset();
    RemoveFile(m_path);
}
