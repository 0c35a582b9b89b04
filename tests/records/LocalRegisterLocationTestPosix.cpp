#include "LocalRegisterLocationTestPlatform.h"
#include "LocalRegisterTestData.h"
#include "records/LocalRegisterLocation.h"

#include <gtest/gtest.h>

const char DataFolderVariable[] = "XDG_DATA_HOME";

namespace
{

using LocalRegisterTestData::LocalRegisterFolder;

// The XDG base-directory convention wants an absolute path; any other value is passed over.
TEST(LocalRegisterLocationPosix, HomeHoldsItWithoutAnAbsoluteDataFolder)
{
    LocalRegisterFolder folder;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), folder.Path(QStringLiteral("home")));
    const QString expected = folder.Path(QStringLiteral("home/.local/share/tallimar/register.sqlite3"));
    EXPECT_EQ(DefaultLocalRegisterPath(environment), expected);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("data"));
    EXPECT_EQ(DefaultLocalRegisterPath(environment), expected);
}

} // namespace
