#include "RegisterLocationTestPlatform.h"
#include "RegisterTestData.h"
#include "records/RegisterLocation.h"

#include <QDir>
#include <gtest/gtest.h>

const char DataFolderVariable[] = "LOCALAPPDATA";

namespace
{

using RegisterTestData::ScopedVariable;

// Without the variable the system's own folder for it is taken.
TEST(RegisterLocationWindows, SystemsFolderWithoutTheVariable)
{
    const ScopedVariable variable("LOCALAPPDATA", std::nullopt);
    const QString path = DefaultRegisterPath();
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("\\tallimar\\register.sqlite3"))) << path.toStdString();
}

} // namespace
