// Where the system has libxlsxwriter, the workbook export loads it at its first workbook
// (store/WorkbookLibrary.h); the Windows build links its DLL.
#include "store/WorkbookExport.h"
#include "store/WorkbookLibrary.h"

#include <gtest/gtest.h>

namespace
{

TEST(WorkbookLibrary, EveryFunctionOfTheSystemsLibraryIsFound)
{
    const WorkbookLibrary &functions = Workbooks();
    for (const void *function :
        { reinterpret_cast<const void *>(functions.newWorkbook), reinterpret_cast<const void *>(functions.addWorksheet),
            reinterpret_cast<const void *>(functions.addFormat),
            reinterpret_cast<const void *>(functions.setNumberFormat),
            reinterpret_cast<const void *>(functions.setBold), reinterpret_cast<const void *>(functions.writeString),
            reinterpret_cast<const void *>(functions.setColumn), reinterpret_cast<const void *>(functions.freezePanes),
            reinterpret_cast<const void *>(functions.closeWorkbook),
            reinterpret_cast<const void *>(functions.freeWorkbook),
            reinterpret_cast<const void *>(functions.errorText) })
        EXPECT_NE(function, nullptr);
    EXPECT_STREQ(functions.errorText(LXW_NO_ERROR), "No error.");
}

// A library that cannot be loaded, or one without the functions, is a failure of the workbook that
// names the cause, not of the program.
TEST(WorkbookLibrary, MissingLibraryOrFunctionIsAWorkbookError)
{
    for (const char *name : { "libtallimar-no-such-library.so.1", "libz.so.1" }) {
        try {
            LoadWorkbookLibrary(QString::fromLatin1(name));
            ADD_FAILURE() << name << " was loaded as libxlsxwriter";
        } catch (const WorkbookError &error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Cannot write the workbook: "))) << name;
            EXPECT_GT(error.Message().size(), QStringLiteral("Cannot write the workbook: ").size()) << name;
        }
    }
}

} // namespace
