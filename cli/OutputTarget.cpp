#include "cli/OutputTarget.h"

#include "base/files/DeviceName.h"
#include "base/files/FileEntries.h"
#include "base/files/FileReplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>

namespace
{

// The texts of the output's check in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(OutputTarget)
};

QString RedirectHint()
{
    return Text::tr("leave out -o and redirect standard output instead.");
}

} // namespace

void CheckOutputTarget(const QString &path)
{
    const QFileInfo file(path);
    const QString shownPath = QDir::toNativeSeparators(file.absoluteFilePath());
    if (IsWindowsDeviceName(path))
        throw TallimarError(
            Text::tr("The output name %1 is a device name (CON, NUL, COM1 and the like), not a file name: %2")
                .arg(file.fileName(), RedirectHint()));
    if (!QFileInfo(file.absolutePath()).isDir())
        throw TallimarError(
            Text::tr("The output folder %1 does not exist.").arg(QDir::toNativeSeparators(file.absolutePath())));
    if (file.isDir())
        throw TallimarError(Text::tr("The output %1 is a folder.").arg(shownPath));
    if (!FolderTakesFiles(file.absolutePath()))
        throw TallimarError(Text::tr("The output %1 cannot be written.").arg(shownPath));
    try {
        CheckReplaceable(path);
    } catch (const NotAFileError &) {
        std::throw_with_nested(TallimarError(
            Text::tr("The output %1 is a device or a pipe, not a file: %2").arg(shownPath, RedirectHint())));
    }
}
