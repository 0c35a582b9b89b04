#include "store/ResultExport.h"

#include "base/TallimarError.h"
#include "base/files/PlatformFiles.h"
#include "base/files/WriteBarriers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{

const QByteArray OldContents = QByteArray("an earlier export, longer than any new one\r\n").repeated(20);

// An export owner that answers as the test says and records what it was asked.
class ScriptedOwner : public ExportOwner
{
public:
    ScriptedOwner(bool answer, std::optional<QString> chosenPath)
        : m_answer(answer)
        , m_chosenPath(std::move(chosenPath))
    {
    }

    bool AskYesNo(const QString &text, const QString &caption) override
    {
        m_questions.append(text + u'|' + caption);
        return m_answer;
    }
    std::optional<QString> ExecuteSaveDialog() override
    {
        ++m_dialogRuns;
        return m_chosenPath;
    }

    QStringList m_questions;
    int m_dialogRuns = 0;

private:
    bool m_answer;
    std::optional<QString> m_chosenPath;
};

class ResultExportTest : public ::testing::Test
{
protected:
    QString PathOf(const QString &name) const { return m_folder.filePath(name); }

    QStringList FolderEntries() const
    {
        return QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    // The message the export's error must carry for the path, in the platform's notation.
    static QString CreateError(const QString &path, PlatformFiles::Failure failure)
    {
        return "Cannot create file \"" + QDir::toNativeSeparators(path) + "\". " + PlatformFiles::FailureText(failure);
    }

    // The message of the error the export throws, or a note that it threw none.
    static QString ExportError(const QString &path, const QStringList &lines)
    {
        try {
            WriteExportFile(path, lines, CodePage::Gbk);
        } catch (const TallimarError &error) {
            return error.Message();
        }
        return QStringLiteral("<no error>");
    }

    QTemporaryDir m_folder;
};

struct ContentCase {
    const char *name;
    QStringList lines;
    int codePage;
    QByteArray bytes;
};

const ContentCase ContentCases[] = {
    { "OneLine", { "x" }, CodePage::Gbk, "x\r\n" },
    { "EveryLineEndsInCrLf", { "a", "", "b" }, CodePage::Latin1, "a\r\n\r\nb\r\n" },
    { "ChineseInCodePage936", { "北京", "x" }, CodePage::Gbk, "\xB1\xB1\xBE\xA9\r\nx\r\n" },
    { "CharacterOutsideTheCodePage", { "a\u0E01北" }, CodePage::Gbk, "a?\xB1\xB1\r\n" },
    { "Utf8HasItsMark", { "北", "x" }, CodePage::Utf8, "\xEF\xBB\xBF\xE5\x8C\x97\r\nx\r\n" },
    { "NoLinesNoBytes", {}, CodePage::Gbk, "" },
};

TEST_F(ResultExportTest, WritesEveryLineInTheCodePage)
{
    for (const ContentCase &row : ContentCases) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf(QString::fromLatin1(row.name) + ".txt");
        WriteExportFile(path, row.lines, row.codePage);
        EXPECT_EQ(TestFiles::Contents(path).toHex(' '), row.bytes.toHex(' '));
    }
}

// Permissions on POSIX systems, attributes on Windows.
TEST_F(ResultExportTest, ReplacesALongerFileWholeKeepingItsPermissions)
{
    const QString path = PathOf("result.txt");
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    ASSERT_TRUE(TestFiles::Write(PathOf("fresh.txt"), ""));
    ASSERT_TRUE(PlatformFiles::MarkFile(path));
    const QString mark = PlatformFiles::FileMark(path);
    ASSERT_NE(mark, PlatformFiles::FileMark(PathOf("fresh.txt")));
    ASSERT_TRUE(QFile::remove(PathOf("fresh.txt")));
    WriteExportFile(path, { "x" }, CodePage::Gbk);
    EXPECT_EQ(TestFiles::Contents(path), "x\r\n");
    EXPECT_EQ(PlatformFiles::FileMark(path), mark);
    EXPECT_EQ(FolderEntries(), QStringList { "result.txt" });
}

// A backup program finds changed files by their archive attribute; the replacing call hands the
// old file's cleared one on to the new contents unless the export sets it again.
TEST_F(ResultExportTest, ReplacedFileIsMarkedForTheNextBackup)
{
    const QString path = PathOf("result.txt");
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    if (!PlatformFiles::ClearArchiveMark(path))
        GTEST_SKIP() << "the system keeps no archive attribute here (POSIX), or shows every file with it (Wine)";
    WriteExportFile(path, { "x" }, CodePage::Gbk);
    EXPECT_EQ(TestFiles::Contents(path), "x\r\n");
    EXPECT_TRUE(PlatformFiles::HasArchiveMark(path));
}

// A folder tree deeper than the 260 characters of MAX_PATH: the system's calls take the
// extended-length form of the path.
TEST_F(ResultExportTest, FileDeepInAFolderTreeIsWritten)
{
    QString folder = m_folder.path();
    while (folder.size() < 300)
        folder += QStringLiteral("/folder-of-the-register-exports");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/result.txt";
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    WriteExportFile(path, { "x" }, CodePage::Gbk);
    EXPECT_EQ(TestFiles::Contents(path), "x\r\n");
    WriteExportFile(folder + "/new.txt", { "y" }, CodePage::Gbk);
    EXPECT_EQ(TestFiles::Contents(folder + "/new.txt"), "y\r\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList { "new.txt", "result.txt" }));
}

TEST_F(ResultExportTest, LinkedFileIsWrittenThroughTheLink)
{
    const QString path = PathOf("result.txt");
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    if (!PlatformFiles::MakeSymbolicLink(path, PathOf("link.txt")))
        GTEST_SKIP() << "the system makes no symbolic link here (not for this user, or not at all)";
    WriteExportFile(PathOf("link.txt"), { "x" }, CodePage::Gbk);
    EXPECT_EQ(TestFiles::Contents(path), "x\r\n");
    EXPECT_TRUE(QFileInfo(PathOf("link.txt")).isSymbolicLink());
}

// Targets that cannot be created; each prepares its path in the folder and gives the failure whose
// platform text the error must carry. Existing files must keep their bytes, and no file may appear.
struct CreateFailureCase {
    const char *name;
    std::function<QString(const QString &folder)> prepare;
    PlatformFiles::Failure failure;
};

TEST_F(ResultExportTest, TargetsThatCannotBeCreated)
{
    ASSERT_TRUE(TestFiles::Write(PathOf("plain"), OldContents));
    ASSERT_TRUE(TestFiles::Write(PathOf("readonly.txt"), OldContents));
    ASSERT_TRUE(QFile::setPermissions(PathOf("readonly.txt"), QFile::ReadOwner | QFile::ReadGroup));
    const CreateFailureCase cases[] = {
        { "MissingFolder", [](const QString &folder) { return folder + "/missing/result.txt"; },
            PlatformFiles::Failure::PathNotFound },
        { "ParentIsAFile", [](const QString &folder) { return folder + "/plain/result.txt"; },
            PlatformFiles::Failure::PathNotFound },
        { "ReadOnlyFile", [](const QString &folder) { return folder + "/readonly.txt"; },
            PlatformFiles::Failure::AccessDenied },
        { "Folder", [](const QString &folder) { return folder; }, PlatformFiles::Failure::AccessDenied },
    };
    for (const CreateFailureCase &row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = row.prepare(m_folder.path());
        EXPECT_EQ(ExportError(path, { "x" }), CreateError(path, row.failure));
    }
    EXPECT_EQ(TestFiles::Contents(PathOf("plain")), OldContents);
    EXPECT_EQ(TestFiles::Contents(PathOf("readonly.txt")), OldContents);
    EXPECT_EQ(FolderEntries(), (QStringList { "plain", "readonly.txt" }));
}

TEST_F(ResultExportTest, ReadOnlyFolderRefusesTheFile)
{
    ASSERT_TRUE(TestFiles::Write(PathOf("result.txt"), OldContents));
    const WriteBarriers::UnwritableFolder barrier(m_folder.path());
    if (!barrier.Holds())
        GTEST_SKIP() << barrier.Why().toStdString();
    for (const QString name : { "result.txt", "new.txt" }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ExportError(PathOf(name), { "x" }), CreateError(PathOf(name), PlatformFiles::Failure::AccessDenied));
    }
    EXPECT_EQ(TestFiles::Contents(PathOf("result.txt")), OldContents);
    EXPECT_EQ(FolderEntries(), QStringList { "result.txt" });
}

TEST_F(ResultExportTest, FailedWriteKeepsTheOldFile)
{
    const QString path = PathOf("result.txt");
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    const QStringList lines(100, QStringLiteral("2013SR0060565 北京"));
    QString error;
    {
        const WriteBarriers::FileSizeLimit limit(64);
        if (!limit.Holds())
            GTEST_SKIP() << limit.Why().toStdString();
        error = ExportError(path, lines);
    }
    EXPECT_EQ(error, "Stream write error");
    EXPECT_EQ(TestFiles::Contents(path), OldContents);
    EXPECT_EQ(FolderEntries(), QStringList { "result.txt" });
}

// Another program holds the earlier export open and shares it with nobody: the creation fails with
// the system's text and the file keeps its bytes.
TEST_F(ResultExportTest, FileHeldByAnotherProgramIsKept)
{
    const QString path = PathOf("result.txt");
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    {
        const WriteBarriers::LockedFile lock(path);
        if (!lock.Holds())
            GTEST_SKIP() << lock.Why().toStdString();
        EXPECT_EQ(ExportError(path, { "x" }), CreateError(path, PlatformFiles::Failure::SharingViolation));
    }
    EXPECT_EQ(TestFiles::Contents(path), OldContents);
    EXPECT_EQ(FolderEntries(), QStringList { "result.txt" });
}

struct OfferCase {
    const char *name;
    bool answer;
    bool chooses;
    int dialogRuns;
    QByteArray bytes;
};

const OfferCase OfferCases[] = {
    { "AnswerNo", false, true, 0, OldContents },
    { "DialogCancelled", true, false, 1, OldContents },
    { "Saved", true, true, 1, "2013SR0060565\r\n" },
};

TEST_F(ResultExportTest, ExportAsksThenSaves)
{
    const QString path = PathOf("result.txt");
    for (const OfferCase &row : OfferCases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(TestFiles::Write(path, OldContents));
        ScriptedOwner owner(row.answer, row.chooses ? std::optional(path) : std::nullopt);
        ExportLines({ "2013SR0060565" }, owner, CodePage::Gbk);
        EXPECT_EQ(owner.m_questions, QStringList { "查询完成,保存查询数据吗|提示" });
        EXPECT_EQ(owner.m_dialogRuns, row.dialogRuns);
        EXPECT_EQ(TestFiles::Contents(path), row.bytes);
        EXPECT_EQ(FolderEntries(), QStringList { "result.txt" });
    }
}

} // namespace
