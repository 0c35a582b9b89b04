#include "store/WorkbookLibrary.h"

const WorkbookLibrary &Workbooks()
{
    static const WorkbookLibrary functions { workbook_new_opt, workbook_add_worksheet, workbook_add_format,
        format_set_num_format, format_set_bold, worksheet_write_string, worksheet_set_column, worksheet_freeze_panes,
        workbook_close, lxw_workbook_free, lxw_strerror };
    return functions;
}
