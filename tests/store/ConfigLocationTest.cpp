#include "store/ConfigLocation.h"

#include "base/files/PlatformFiles.h"
#include "base/files/WriteBarriers.h"
#include "store/ConfigIni.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace
{

// An environment variable set, or removed, for the life of this object.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const std::optional<QString> &value)
        : m_name(name)
        , m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        Set(value ? std::optional(QFile::encodeName(*value)) : std::nullopt);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;
    ~ScopedVariable() { Set(m_saved); }

private:
    void Set(const std::optional<QByteArray> &value) const
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char *m_name;
    std::optional<QByteArray> m_saved;
};

// A program folder and a user's folder that does not exist yet, with no parent either.
class ConfigLocationTest : public ::testing::Test
{
protected:
    QString ProgramFolder() const { return m_folder.filePath(QStringLiteral("bin")); }
    QString UserFolder() const { return m_folder.filePath(QStringLiteral("home/.config/tallimar")); }

    void SetUp() override { ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("bin"))); }

    QStringList ProgramFolderEntries() const
    {
        return QDir(ProgramFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }

    QTemporaryDir m_folder;
};

TEST_F(ConfigLocationTest, WritableProgramFolderKeepsTheFileBesideTheProgram)
{
    const QString folder = ConfigFolder(ProgramFolder(), UserFolder());
    EXPECT_EQ(folder, ProgramFolder() + u'/');
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("home"))));

    ConfigIni(folder + "cfg.ini").WriteString("tag", "c", "2013SR0");
    EXPECT_EQ(ProgramFolderEntries(), QStringList { "cfg.ini" });
}

// The folder of an installed copy: the user cannot write it (root not either, while it is
// immutable), so the settings go to the user's folder, which is made on the way.
TEST_F(ConfigLocationTest, UnwritableProgramFolderSendsTheFileToTheUsersFolder)
{
    const WriteBarriers::UnwritableFolder barrier(ProgramFolder());
    if (!barrier.Holds())
        GTEST_SKIP() << barrier.Why().toStdString();
    const QString folder = ConfigFolder(ProgramFolder(), UserFolder());
    EXPECT_EQ(folder, UserFolder() + u'/');
    EXPECT_TRUE(QFileInfo(UserFolder()).isDir());

    // Every rule of the file holds there: a store creates it in the ANSI code page with CR LF.
    ConfigIni ini(folder + "cfg.ini", CodePage::Gbk);
    ini.WriteString("tag", "c", "2013SR0");
    ini.WriteString("tag", "b", "60565");
    EXPECT_EQ(TestFiles::Contents(UserFolder() + "/cfg.ini"), "[tag]\r\nc=2013SR0\r\nb=60565\r\n");
    EXPECT_EQ(ini.ReadString("tag", "b", QString()), "60565");
    EXPECT_TRUE(ProgramFolderEntries().isEmpty());
}

// A user's folder that cannot be made is not reported here: the store that needs it fails with
// the settings file's own error.
TEST_F(ConfigLocationTest, UsersFolderThatCannotBeMadeFailsTheStore)
{
    const WriteBarriers::UnwritableFolder barrier(ProgramFolder());
    if (!barrier.Holds())
        GTEST_SKIP() << barrier.Why().toStdString();
    const QString userFolder = ProgramFolder() + "/home/.config/tallimar";
    const QString path = ConfigFolder(ProgramFolder(), userFolder) + "cfg.ini";
    EXPECT_EQ(path, userFolder + "/cfg.ini");
    ConfigIni ini(path);
    try {
        ini.WriteString("tag", "c", "2013SR0");
        FAIL() << "a settings file was written in a folder that cannot exist";
    } catch (const IniFileError &error) {
        EXPECT_EQ(error.Message(), "Unable to write to " + path);
    }
}

struct UserFolderCase {
    const char *name;
    std::optional<QString> configHome; // XDG_CONFIG_HOME; unset when absent
    QString expected; // under the test's home folder
};

const UserFolderCase UserFolderCases[] = {
    { "HomeConfig", std::nullopt, "/.config/tallimar" },
    { "XdgConfigHome", "/elsewhere", "/elsewhere/tallimar" },
};

TEST(UserConfigFolder, IsTallimarInTheUsersConfigurationFolder)
{
    if (PlatformFiles::SystemUserConfigBase())
        GTEST_SKIP() << "the system names the user's configuration folder itself: no XDG variables";
    const QTemporaryDir home;
    const ScopedVariable homeVariable("HOME", home.path());
    for (const UserFolderCase &row : UserFolderCases) {
        SCOPED_TRACE(row.name);
        const ScopedVariable configHome(
            "XDG_CONFIG_HOME", row.configHome ? std::optional(home.path() + *row.configHome) : std::nullopt);
        EXPECT_EQ(UserConfigFolder(), home.path() + row.expected);
    }
}

} // namespace

namespace
{

TEST(UserConfigFolder, IsTallimarInTheSystemsFolderForTheUser)
{
    const std::optional<QString> base = PlatformFiles::SystemUserConfigBase();
    if (!base)
        GTEST_SKIP() << "the environment names the user's configuration folder (XDG_CONFIG_HOME, HOME)";
    ASSERT_FALSE(base->isEmpty());
    EXPECT_EQ(UserConfigFolder(), *base + "/tallimar");
}

} // namespace
