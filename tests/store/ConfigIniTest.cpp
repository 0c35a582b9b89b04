#include "store/ConfigIni.h"

#include "base/files/PlatformFiles.h"
#include "base/files/WriteBarriers.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <thread>

namespace
{

const QByteArray Beijing936("\xB1\xB1\xBE\xA9"); // "北京" in code page 936
const QByteArray Utf16LeMark("\xFF\xFE");

QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes;
    for (const QChar character : text) {
        bytes.append(static_cast<char>(character.unicode() & 0xFF));
        bytes.append(static_cast<char>(character.unicode() >> 8));
    }
    return bytes;
}

class ConfigIniTest : public ::testing::Test
{
protected:
    QString PathOf(const QString &name) const { return m_folder.filePath(name); }
    QString IniPath() const { return PathOf(QStringLiteral("cfg.ini")); }

    QStringList FolderEntries() const
    {
        return QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }

    QTemporaryDir m_folder;
};

struct ReadCase {
    const char *name;
    QByteArray file;
    QString section;
    QString key;
    QString expected;
};

const ReadCase ReadCases[] = {
    { "NamesInCapitals", "[TAG]\r\nC=2013SR0\r\n", "tag", "c", "2013SR0" },
    { "BlanksAroundNames", "  [ tag ]\r\n\tb = 60565 \r\n", " tag", "b ", " 60565 " },
    { "ValueKeepsQuotes", "[tag]\r\ne=\"60569\"\r\n", "tag", "e", "\"60569\"" },
    { "FirstOfRepeatedKeys", "[tag]\r\nc=1\r\nc=2\r\n", "tag", "c", "1" },
    { "LfAndLoneCrBreaks", "[tag]\nc=1\rb=2", "tag", "b", "2" },
    { "MissingSection", "[other]\r\nc=1\r\n", "tag", "c", "default" },
    { "KeyOfAnotherSection", "[other]\r\nc=1\r\n[tag]\r\nb=2\r\n", "tag", "c", "default" },
    { "KeyBeforeAnySection", "c=1\r\n[tag]\r\n", "tag", "c", "default" },
    { "CommentIsNoKey", "[tag]\r\n;c=1\r\n", "tag", "c", "default" },
    { "EmptyFile", "", "tag", "c", "default" },
    { "ValueInCodePage936", "[tag]\r\nc=" + Beijing936 + "\r\n", "tag", "c", "北京" },
    { "Utf16File", Utf16LeMark + Utf16Le("[Tag]\r\nc=2013SR0北京\r\n"), "tag", "c", "2013SR0北京" },
    { "Utf8MarkedFile", "\xEF\xBB\xBF[tag]\r\nc=\xE5\x8C\x97\r\n", "tag", "c", "北" },
    { "Utf16FileOfOddLength", Utf16LeMark + Utf16Le("[tag]\r\nc=1") + R"(A)", "tag", "c", "1" },
    { "ValueCutAt2047", "[tag]\r\nc=" + QByteArray(3000, 'x') + "\r\n", "tag", "c", QString(2047, u'x') },
};

TEST_F(ConfigIniTest, ReadsTheFileAsThePlatformDoes)
{
    for (const ReadCase &row : ReadCases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(TestFiles::Write(IniPath(), row.file));
        const ConfigIni ini(IniPath(), CodePage::Gbk);
        EXPECT_EQ(ini.ReadString(row.section, row.key, QStringLiteral("default")), row.expected);
    }
}

TEST_F(ConfigIniTest, MissingFileOrFolderGivesTheDefault)
{
    EXPECT_EQ(ConfigIni(IniPath()).ReadString("tag", "c", "default"), "default");
    EXPECT_EQ(ConfigIni(m_folder.path()).ReadString("tag", "c", "default"), "default");
    EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

struct WriteCase {
    const char *name;
    std::optional<QByteArray> before; // no file when absent
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

// The unchanged lines hold bytes that would not survive a decode and encode: a lone lead byte of
// code page 936, a lone CR, blanks at line ends.
const QByteArray OddLines = "; \xB1\xB1 ranges \r\njunk=\x81\r\n  [other] \nx = y \r\r\n";

const WriteCase WriteCases[] = {
    { "ReplacesInPlace", OddLines + "[tag]\r\nc=old\r\nb=1\r\n[more]\r\n;c=z\r\n", "tag", "c", "new",
        OddLines + "[tag]\r\nc=new\r\nb=1\r\n[more]\r\n;c=z\r\n" },
    { "KeyKeepsItsSpelling", "[TAG]\r\n C = old\r\n", "tag", "c", "new", "[TAG]\r\n C =new\r\n" },
    { "MissingKeyAfterLastKeyOfItsSection", "[tag]\r\nc=1\r\n;note\r\n\r\n[other]\r\nx=y\r\n", "tag", "e", "9",
        "[tag]\r\nc=1\r\ne=9\r\n;note\r\n\r\n[other]\r\nx=y\r\n" },
    { "MissingKeyInEmptySection", "[tag]\r\n\r\n[other]\r\n", "tag", "e", "9", "[tag]\r\ne=9\r\n\r\n[other]\r\n" },
    { "MissingSectionAtTheEnd", OddLines, "tag", "c", "1", OddLines + "[tag]\r\nc=1\r\n" },
    { "LastLineWithoutBreak", "[tag]\r\nc=1", "tag", "b", "2", "[tag]\r\nc=1\r\nb=2\r\n" },
    { "NewLinesTakeTheFilesBreak", "[tag]\nc=1\n", "tag", "b", "2", "[tag]\nc=1\nb=2\n" },
    { "ValueStoredUntrimmed", "[tag]\r\n", "tag", "b", " 60565 ", "[tag]\r\nb= 60565 \r\n" },
    { "NewFileInCodePage936", std::nullopt, "tag", "c", "北京", "[tag]\r\nc=" + Beijing936 + "\r\n" },
    { "Utf16FileStaysUtf16", Utf16LeMark + Utf16Le("[tag]\r\nc=1\r\n"), "tag", "c", "北京",
        Utf16LeMark + Utf16Le("[tag]\r\nc=北京\r\n") },
    { "Utf16FileGetsSection", Utf16LeMark + Utf16Le(";x"), "Tag", "b", "2",
        Utf16LeMark + Utf16Le(";x\r\n[Tag]\r\nb=2\r\n") },
    // Half a character at the end stays there; the new line after the last one starts on a whole one.
    { "Utf16FileOfOddLengthKeepsItsLastByte", Utf16LeMark + Utf16Le("[tag]\r\nc=1") + R"(A)", "tag", "b", "2",
        Utf16LeMark + Utf16Le("[tag]\r\nc=1\r\nb=2\r\n") + R"(A)" },
};

TEST_F(ConfigIniTest, WriteChangesOnlyItsOwnLine)
{
    for (const WriteCase &row : WriteCases) {
        SCOPED_TRACE(row.name);
        QFile::remove(IniPath());
        if (row.before) {
            ASSERT_TRUE(TestFiles::Write(IniPath(), *row.before));
        }
        ConfigIni ini(IniPath(), CodePage::Gbk);
        ini.WriteString(row.section, row.key, row.value);
        EXPECT_EQ(TestFiles::Contents(IniPath()), row.after);
        EXPECT_EQ(ini.ReadString(row.section, row.key, QString()), row.value);
        EXPECT_EQ(FolderEntries(), QStringList { "cfg.ini" });
    }
}

TEST_F(ConfigIniTest, StoreOfTheRangeCreatesTheFile)
{
    ConfigIni ini(IniPath(), CodePage::Gbk);
    ini.WriteString("tag", "c", "2013SR0");
    ini.WriteString("tag", "b", "60565");
    ini.WriteString("tag", "e", "60569");
    EXPECT_EQ(TestFiles::Contents(IniPath()), "[tag]\r\nc=2013SR0\r\nb=60565\r\ne=60569\r\n");
    ini.WriteString("tag", "b", "1");
    EXPECT_EQ(TestFiles::Contents(IniPath()), "[tag]\r\nc=2013SR0\r\nb=1\r\ne=60569\r\n");
}

TEST_F(ConfigIniTest, EveryReadGoesToTheFile)
{
    const ConfigIni ini(IniPath(), CodePage::Gbk);
    ASSERT_TRUE(TestFiles::Write(IniPath(), "[tag]\r\nc=1\r\n"));
    EXPECT_EQ(ini.ReadString("tag", "c", QString()), "1");
    ASSERT_TRUE(TestFiles::Write(IniPath(), "[tag]\r\nc=2\r\n"));
    EXPECT_EQ(ini.ReadString("tag", "c", QString()), "2");
}

// An indexer or a virus scanner opens the file for a moment, sharing it with nobody: the store
// waits for it instead of failing the range query with "Unable to write to".
TEST_F(ConfigIniTest, FileHeldForAMomentByAnotherProgramIsWaitedFor)
{
    ASSERT_TRUE(TestFiles::Write(IniPath(), "[tag]\r\nc=1\r\n"));
    std::promise<bool> locked;
    std::thread otherProgram([this, &locked] {
        const WriteBarriers::LockedFile lock(IniPath());
        locked.set_value(lock.Holds());
        if (lock.Holds())
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    const bool holds = locked.get_future().get();
    ConfigIni ini(IniPath(), CodePage::Gbk);
    if (holds) {
        EXPECT_NO_THROW(ini.WriteString("tag", "c", "2013SR0"));
    }
    otherProgram.join();
    if (!holds)
        GTEST_SKIP() << WriteBarriers::LockedFile(IniPath()).Why().toStdString();
    EXPECT_EQ(TestFiles::Contents(IniPath()), "[tag]\r\nc=2013SR0\r\n");
    EXPECT_EQ(FolderEntries(), QStringList { "cfg.ini" });
}

// A place in which the settings file cannot be written: prepare makes it in the test's folder,
// which holds cfg.ini and a plain file "plain", and gives the path to write; lockFolder holds the
// folder unwritable during the write.
struct WriteFailureCase {
    const char *name;
    std::function<QString(const QString &folder)> prepare;
    bool lockFolder = false;
};

std::ostream &operator<<(std::ostream &out, const WriteFailureCase &row)
{
    return out << row.name;
}

QString SettingsFileIn(const QString &folder)
{
    return folder + "/cfg.ini";
}

const WriteFailureCase WriteFailureCases[] = {
    { "ReadOnlyFile",
        [](const QString &folder) {
            QFile::setPermissions(SettingsFileIn(folder), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return SettingsFileIn(folder);
        } },
    { "ReadOnlyFolder", SettingsFileIn, true },
    { "ParentIsAFile", [](const QString &folder) { return folder + "/plain/cfg.ini"; } },
    { "MissingFolder", [](const QString &folder) { return folder + "/missing/cfg.ini"; } },
    { "PathIsAFolder", [](const QString &folder) { return folder; } },
};

class ConfigIniWriteFailureTest : public ConfigIniTest, public testing::WithParamInterface<WriteFailureCase>
{
};

// The write fails with the error naming the path, and leaves every file as it was: no file
// replaced, none made, none left behind.
TEST_P(ConfigIniWriteFailureTest, GivesTheWriteErrorAndChangesNoFile)
{
    const QByteArray before = "[tag]\r\nc=written before\r\n";
    ASSERT_TRUE(TestFiles::Write(IniPath(), before));
    ASSERT_TRUE(TestFiles::Write(PathOf("plain"), before));
    const QString path = GetParam().prepare(m_folder.path());
    std::optional<WriteBarriers::UnwritableFolder> barrier;
    if (GetParam().lockFolder) {
        barrier.emplace(m_folder.path());
        if (!barrier->Holds())
            GTEST_SKIP() << barrier->Why().toStdString();
    }

    ConfigIni ini(path, CodePage::Gbk);
    try {
        ini.WriteString("tag", "b", "60565");
        FAIL() << "the settings file was written at " << path.toStdString();
    } catch (const IniFileError &error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + path);
    }
    barrier.reset();
    EXPECT_EQ(TestFiles::Contents(IniPath()), before);
    EXPECT_EQ(TestFiles::Contents(PathOf("plain")), before);
    EXPECT_EQ(ConfigIni(IniPath(), CodePage::Gbk).ReadString("tag", "c", QString()), "written before");
    EXPECT_EQ(FolderEntries(), (QStringList { "cfg.ini", "plain" }));
}

INSTANTIATE_TEST_SUITE_P(Places, ConfigIniWriteFailureTest, testing::ValuesIn(WriteFailureCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConfigPath, IsCfgIniBesideTheProgram)
{
    int argc = 1;
    char program[] = "ConfigIniTest";
    char *argv[] = { program, nullptr };
    const QCoreApplication application(argc, argv);
    const QString programFolder = QFileInfo(PlatformFiles::ProgramFile()).absolutePath();
    EXPECT_EQ(ConfigPath(), QDir::toNativeSeparators(programFolder + "/cfg.ini"));
}

} // namespace
