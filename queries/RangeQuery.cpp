#include "queries/RangeQuery.h"

#include "queries/IntegerParse.h"
#include "queries/RangeRules.h"
#include "queries/RangeSettings.h"
#include "register/RegisterAddress.h"
#include "register/cells/CellExtraction.h"
#include "store/ResultExport.h"

namespace
{

using Field = FormOperations::Field;

QString PageStatusText(qint64 pageOrdinal)
{
    return QStringLiteral("查询第 %1 条").arg(pageOrdinal);
}

// Lists the page's third result cell, and keeps it for saving when it names Beijing.
void ListThirdCell(FormOperations &form, QStringList &noLst, const QString &page)
{
    const std::optional<QString> text = ListedCellText(page);
    if (!text)
        return;
    form.AppendListLine(*text);
    form.RepaintListBox();
    if (IsKeptEntry(*text))
        noLst.append(*text);
}

void QueryPage(FormOperations &form, QStringList &noLst, const QueryServices &services, qint64 pageOffset)
{
    form.SetStatusText(PageStatusText(pageOffset + 1));
    form.RepaintStatusBar();
    // The fixed value and the start are read again for every page; the window holds every write to
    // its fields until the query has ended (a screen reader's too), so they are those accepted
    // before the first page.
    const auto runningNumber = qint32(StrToInt(form.FieldText(Field::Edtb)) + pageOffset);
    const QString registrationNumber = RegistrationNumber(form.FieldText(Field::Edtc), runningNumber);
    const QString page = services.pages.FetchListPage(NumberLookupAddress(registrationNumber, services.serviceBase));
    ListThirdCell(form, noLst, page);
    services.pauseAfterPage();
}

// Everything after Button1 is disabled, up to and including the emptying of NoLst.
void ScanRange(FormOperations &form, QStringList &noLst, const QueryServices &services)
{
    noLst.clear();
    const RangeBounds bounds = ParseRangeBounds(form.FieldText(Field::Edtb), form.FieldText(Field::Edte));
    if (bounds.start > bounds.end) {
        form.ShowMessage(StartAboveEndMessage);
        return;
    }
    form.SetStatusText(QStringLiteral("正在查询 。。。"));
    const qint64 pageCount = bounds.PageCount();
    for (qint64 pageOffset = 0; pageOffset < pageCount; ++pageOffset)
        QueryPage(form, noLst, services, pageOffset);
    form.SetStatusText(QStringLiteral("查询完成"));
    if (!noLst.isEmpty())
        ExportLines(noLst, form.WindowHandle(), services.codePage);
    noLst.clear();
}

} // namespace

void RunRangeQuery(FormOperations &form, QStringList &noLst, const QueryServices &services)
{
    // Stored before anything is tested, also texts that the parse below rejects. A failed store
    // ends the query with Button1 still enabled. The settings object lives until the query ends.
    const ConfigIni settings = StoreRangeFields(form, services.configPath, services.codePage);
    form.SetButton1Enabled(false);
    try {
        ScanRange(form, noLst, services);
    } catch (...) {
        // Button1 takes clicks again before the error box shows the failure.
        form.SetButton1Enabled(true);
        throw;
    }
    form.SetButton1Enabled(true);
}
