#pragma once

#include <QString>
#include <xlsxwriter.h>

// The functions of libxlsxwriter that the workbook export calls. Where the system has the library,
// it is loaded at the first workbook rather than with the program: it brings zlib, minizip and
// OpenSSL's crypto library with it, whose loading cost every run of tallimar-cli 1.5-2 ms of its
// start though few write a workbook. The Windows build links its own DLL.
struct WorkbookLibrary {
    decltype(&workbook_new_opt) newWorkbook;
    decltype(&workbook_add_worksheet) addWorksheet;
    decltype(&workbook_add_format) addFormat;
    decltype(&format_set_num_format) setNumberFormat;
    decltype(&format_set_bold) setBold;
    decltype(&worksheet_write_string) writeString;
    decltype(&worksheet_set_column) setColumn;
    decltype(&worksheet_freeze_panes) freezePanes;
    decltype(&workbook_close) closeWorkbook;
    decltype(&lxw_workbook_free) freeWorkbook;
    decltype(&lxw_strerror) errorText;
};

// The library's functions. Throws WorkbookError where it cannot be loaded, and then again at the
// next workbook.
const WorkbookLibrary &Workbooks();

// The functions of the library in the file of that name, loaded as Workbooks loads them where the
// system has the library (not on Windows). Throws WorkbookError where it cannot be loaded or lacks
// one of them.
WorkbookLibrary LoadWorkbookLibrary(const QString &fileName);
