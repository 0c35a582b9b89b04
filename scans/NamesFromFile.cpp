#include "scans/NamesFromFile.h"

#include "base/files/FileReplacement.h"
#include "scans/NameList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

// The texts of the list in the user's language (tallimar-cli_*.ts, tallimar-local-register_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(NamesFromFile)
};

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A spreadsheet's "CSV" is told by its name's extension, as the spreadsheet tells it.
NameListForm FormOf(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? NameListForm::Csv
                                                                                            : NameListForm::Lines;
}

} // namespace

NameList ReadNamesFile(const QString &path, int ansiCodePage)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        throw TallimarError(Text::tr("Cannot read the list of names %1.").arg(ShownPath(path)));
    try {
        return ReadNameList(*bytes, FormOf(path), ansiCodePage);
    } catch (const NameListError &error) {
        std::throw_with_nested(
            TallimarError(Text::tr("Cannot read the list of names %1: %2").arg(ShownPath(path), error.Message())));
    }
}

QStringList SkippedNameNotes(const QString &path, const NameList &list)
{
    const QString shown = ShownPath(path);
    QStringList notes;
    for (const RepeatedName &repeated : list.repeats)
        notes << Text::tr("%1 line %2: %3 repeats the name of line %4; it is looked up once.")
                     .arg(shown, QString::number(repeated.repeat.line), repeated.repeat.name,
                         QString::number(repeated.firstLine));
    if (list.blankLines > 0)
        notes << Text::tr("%1: blank lines skipped: %2.").arg(shown, QString::number(list.blankLines));
    return notes;
}

QStringList ListedNames(const QString &path, const NameList &list)
{
    if (list.names.empty())
        throw TallimarError(Text::tr("The list of names %1 lists no name.").arg(ShownPath(path)));
    QStringList names;
    for (const ListedName &listed : list.names)
        names << listed.name;
    return names;
}

QStringList NamesFromFile(const QString &path, int ansiCodePage, const std::function<void(const QString &)> &tell)
{
    const NameList list = ReadNamesFile(path, ansiCodePage);
    for (const QString &note : SkippedNameNotes(path, list))
        tell(note);
    return ListedNames(path, list);
}
