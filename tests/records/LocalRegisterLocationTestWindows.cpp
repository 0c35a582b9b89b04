#include "LocalRegisterLocationTestPlatform.h"
#include "records/LocalRegisterLocation.h"

#include <QDir>
#include <gtest/gtest.h>

const char DataFolderVariable[] = "LOCALAPPDATA";

namespace
{

// Without the variable the system's own folder for it is taken.
TEST(LocalRegisterLocationWindows, SystemsFolderWithoutTheVariable)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LOCALAPPDATA"));
    const QString path = DefaultLocalRegisterPath(environment);
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("\\tallimar\\register.sqlite3"))) << path.toStdString();
}

} // namespace
