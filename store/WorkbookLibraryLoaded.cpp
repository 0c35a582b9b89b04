#include "store/WorkbookExport.h"
#include "store/WorkbookLibrary.h"

#include <QLibrary>

namespace
{

template <typename Function> void Resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        throw WorkbookError(library.errorString());
}

} // namespace

WorkbookLibrary LoadWorkbookLibrary(const QString &fileName)
{
    QLibrary library(fileName);
    if (!library.load())
        throw WorkbookError(library.errorString());
    WorkbookLibrary functions {};
    Resolve(library, "workbook_new_opt", functions.newWorkbook);
    Resolve(library, "workbook_add_worksheet", functions.addWorksheet);
    Resolve(library, "workbook_add_format", functions.addFormat);
    Resolve(library, "format_set_num_format", functions.setNumberFormat);
    Resolve(library, "format_set_bold", functions.setBold);
    Resolve(library, "worksheet_write_string", functions.writeString);
    Resolve(library, "worksheet_set_column", functions.setColumn);
    Resolve(library, "worksheet_freeze_panes", functions.freezePanes);
    Resolve(library, "workbook_close", functions.closeWorkbook);
    Resolve(library, "lxw_workbook_free", functions.freeWorkbook);
    Resolve(library, "lxw_strerror", functions.errorText);
    // Kept loaded for the process's life (QLibrary unloads only when asked).
    return functions;
}

const WorkbookLibrary &Workbooks()
{
    // By the file name of the library the build found (TALLIMAR_XLSXWRITER_LIBRARY), its soname.
    static const WorkbookLibrary functions = LoadWorkbookLibrary(QStringLiteral(TALLIMAR_XLSXWRITER_LIBRARY));
    return functions;
}
