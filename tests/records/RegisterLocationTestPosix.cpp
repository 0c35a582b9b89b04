#include "RegisterLocationTestPlatform.h"
#include "RegisterTestData.h"
#include "records/RegisterLocation.h"

#include <gtest/gtest.h>

const char DataFolderVariable[] = "XDG_DATA_HOME";

namespace
{

using RegisterTestData::RegisterFolder;

// The XDG base-directory convention wants an absolute path; any other value is passed over.
TEST(RegisterLocationPosix, HomeHoldsItWithoutAnAbsoluteDataFolder)
{
    RegisterFolder folder;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), folder.Path(QStringLiteral("home")));
    const QString expected = folder.Path(QStringLiteral("home/.local/share/tallimar/register.sqlite3"));
    EXPECT_EQ(DefaultRegisterPath(environment), expected);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("data"));
    EXPECT_EQ(DefaultRegisterPath(environment), expected);
}

} // namespace
