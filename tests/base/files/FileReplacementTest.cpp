// A file replaced by contents written in pieces: the pieces in their order under the file's name,
// its mark kept; a failure while they are written, the writer's own or the system's, leaves the
// file as it was and nothing beside it. ReplaceFileBytes, the same in one piece, is tested through
// the export (ResultExportTest).
#include "base/files/FileReplacement.h"

#include "base/files/PlatformFiles.h"
#include "base/files/WriteBarriers.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const QByteArray OldContents = QByteArray("an earlier search, longer than any new one\r\n").repeated(20);

class FileReplacementTest : public ::testing::Test
{
protected:
    QString PathOf(const QString &name) const { return m_folder.filePath(name); }

    QStringList FolderEntries() const
    {
        return QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    // Replaces the file with the pieces, then runs after (which may throw); the message of what
    // was thrown, or a note that nothing was.
    static QString ReplaceError(
        const QString &path, const QList<QByteArray> &pieces, const std::function<void()> &after = [] {})
    {
        try {
            ReplaceFileInPieces(path, [&](const WritePiece &writePiece) {
                for (const QByteArray &piece : pieces)
                    writePiece(piece);
                after();
            });
        } catch (const TallimarError &error) {
            return error.Message();
        }
        return QStringLiteral("<no error>");
    }

    QTemporaryDir m_folder;
};

TEST_F(FileReplacementTest, PiecesReplaceTheFileInTheirOrderKeepingItsMark)
{
    struct Case {
        const char *name;
        QList<QByteArray> pieces;
    };
    const Case cases[] = {
        { "no piece", {} },
        { "one piece", { "x\r\n" } },
        { "an empty piece among others", { "a", "", "bc\r\n" } },
        { "pieces larger than one write of the system takes",
            { QByteArray(3 << 20, 'x'), "y", QByteArray(1 << 20, 'z') } },
    };
    ASSERT_TRUE(TestFiles::Write(PathOf("fresh.txt"), ""));
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = PathOf("result.txt");
        ASSERT_TRUE(TestFiles::Write(path, OldContents));
        ASSERT_TRUE(PlatformFiles::MarkFile(path));
        const QString mark = PlatformFiles::FileMark(path);
        ASSERT_NE(mark, PlatformFiles::FileMark(PathOf("fresh.txt")));
        EXPECT_EQ(ReplaceError(path, row.pieces), "<no error>");
        EXPECT_EQ(TestFiles::Contents(path), row.pieces.join());
        EXPECT_EQ(PlatformFiles::FileMark(path), mark);

        EXPECT_EQ(ReplaceError(PathOf("new.txt"), row.pieces), "<no error>");
        EXPECT_EQ(TestFiles::Contents(PathOf("new.txt")), row.pieces.join());
        EXPECT_EQ(FolderEntries(), (QStringList { "fresh.txt", "new.txt", "result.txt" }));
        ASSERT_TRUE(QFile::remove(PathOf("new.txt")));
    }
}

// The writer fails after some pieces are in the new file: what it threw is passed on, and the old
// file, or the absence of one, stays.
TEST_F(FileReplacementTest, WritersFailureLeavesTheFileAsItWas)
{
    const QString cause = QStringLiteral("The local register could not be read.");
    for (const bool existed : { true, false }) {
        SCOPED_TRACE(existed ? "over a file" : "no file before");
        const QString path = PathOf(existed ? "result.txt" : "new.txt");
        if (existed) {
            ASSERT_TRUE(TestFiles::Write(path, OldContents));
        }
        EXPECT_EQ(
            ReplaceError(path, { "a\r\n", QByteArray(1 << 20, 'b') }, [&] { throw TallimarError(cause); }), cause);
        EXPECT_EQ(TestFiles::Contents(path), existed ? OldContents : TestFiles::NoFile);
        EXPECT_EQ(FolderEntries(), QStringList { "result.txt" });
    }
}

// The system takes the first piece and refuses the second part way, as a full disk does.
TEST_F(FileReplacementTest, RefusedLaterPieceLeavesTheFileAsItWas)
{
    const QString path = PathOf("result.txt");
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    QString error;
    {
        const WriteBarriers::FileSizeLimit limit(64);
        if (!limit.Holds())
            GTEST_SKIP() << limit.Why().toStdString();
        error = ReplaceError(path, { QByteArray(40, 'a'), QByteArray(40, 'b') });
    }
    EXPECT_EQ(error, "Stream write error");
    EXPECT_EQ(TestFiles::Contents(path), OldContents);
    EXPECT_EQ(FolderEntries(), QStringList { "result.txt" });
}

// A target the replacement refuses is refused before a piece is asked for.
TEST_F(FileReplacementTest, RefusedTargetAsksForNoPiece)
{
    const QString path = PathOf("readonly.txt");
    ASSERT_TRUE(TestFiles::Write(path, OldContents));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    bool asked = false;
    EXPECT_THROW(ReplaceFileInPieces(path, [&](const WritePiece &) { asked = true; }), FileCreateError);
    EXPECT_FALSE(asked);
    EXPECT_EQ(TestFiles::Contents(path), OldContents);
    EXPECT_EQ(FolderEntries(), QStringList { "readonly.txt" });
}

} // namespace
