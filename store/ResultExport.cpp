#include "store/ResultExport.h"

#include "base/files/FileReplacement.h"

namespace
{

const QString SaveQuestion = QStringLiteral("查询完成,保存查询数据吗");
const QString SaveCaption = QStringLiteral("提示");

} // namespace

// The text is converted in one piece, line breaks included, as the platform's conversion does it.
QByteArray ExportBytes(const QStringList &lines, int codePage)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes = ToCodePage(text, codePage);
    if (codePage == CodePage::Utf8)
        bytes.prepend(Utf8ByteOrderMark);
    return bytes;
}

// The old file is replaced only once the new one is whole, so a full disk costs no earlier export.
void WriteExportFile(const QString &path, const QStringList &lines, int codePage)
{
    ReplaceFileBytes(path, ExportBytes(lines, codePage));
}

void ExportLines(const QStringList &lines, ExportOwner &owner, int codePage)
{
    if (!owner.AskYesNo(SaveQuestion, SaveCaption))
        return;
    const std::optional<QString> path = owner.ExecuteSaveDialog();
    if (!path)
        return;
    WriteExportFile(*path, lines, codePage);
}
