#include "RegisterLocationTestPlatform.h"
#include "RegisterTestData.h"
#include "records/RegisterLocation.h"

#include <gtest/gtest.h>

const char DataFolderVariable[] = "XDG_DATA_HOME";

namespace
{

using RegisterTestData::RegisterFolder;
using RegisterTestData::ScopedVariable;

// The XDG Base Directory Specification wants an absolute path; any other value is passed over.
TEST(RegisterLocationPosix, HomeHoldsItWithoutAnAbsoluteDataFolder)
{
    RegisterFolder folder;
    const ScopedVariable home("HOME", folder.Path(QStringLiteral("home")));
    for (const std::optional<QString> &dataHome : { std::optional<QString>(), std::optional(QStringLiteral("data")) }) {
        const ScopedVariable variable("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(DefaultRegisterPath(), folder.Path(QStringLiteral("home/.local/share/tallimar/register.sqlite3")));
    }
}

} // namespace
