#include "queries/RangeQuery.h"

#include "queries/IntegerParse.h"
#include "queries/RangeSettings.h"
#include "register/RegisterAddress.h"
#include "register/cells/CellExtraction.h"
#include "store/ResultExport.h"

namespace
{

using Field = FormOperations::Field;

// The one result cell of a number-lookup page that the range query lists: the third.
constexpr qsizetype ListedCellIndex = 2;

const QString BeijingMark = QStringLiteral("北京");

// The decimal text filled with zeros on the left to six characters; a minus sign counts as a
// character, so -5 becomes "0000-5", and longer texts stay as they are.
QString ZeroFilledNumberText(qint32 runningNumber)
{
    const QString text = QString::number(runningNumber);
    return text.size() < 6 ? QString(6 - text.size(), u'0') + text : text;
}

QString PageStatusText(qint64 pageOrdinal)
{
    return QStringLiteral("查询第 %1 条").arg(pageOrdinal);
}

// Lists the page's third result cell, and keeps it for saving when it names Beijing.
void ListThirdCell(FormOperations &form, QStringList &noLst, const QString &page)
{
    const QStringList matches = MatchValues(page, CellKind::Number);
    if (matches.size() <= ListedCellIndex)
        return;
    const QString text = CellText(matches.at(ListedCellIndex));
    form.AppendListLine(text);
    form.RepaintListBox();
    if (text.contains(BeijingMark))
        noLst.append(text);
}

void QueryPage(FormOperations &form, QStringList &noLst, const QueryServices &services, qint64 pageOffset)
{
    form.SetStatusText(PageStatusText(pageOffset + 1));
    form.RepaintStatusBar();
    // The start is read from edtb again for every page; the window takes no input meanwhile, so
    // this is the start accepted before the first page.
    const auto runningNumber = qint32(StrToInt(form.FieldText(Field::Edtb)) + pageOffset);
    const QString registrationNumber = form.FieldText(Field::Edtc) + ZeroFilledNumberText(runningNumber);
    const QString page = services.pages.FetchListPage(NumberLookupAddress(registrationNumber, services.serviceBase));
    ListThirdCell(form, noLst, page);
    services.pauseAfterPage();
}

// Everything after Button1 is disabled, up to and including the emptying of NoLst.
void ScanRange(FormOperations &form, QStringList &noLst, const QueryServices &services)
{
    noLst.clear();
    const qint32 endValue = StrToInt(form.FieldText(Field::Edte));
    const qint32 startValue = StrToInt(form.FieldText(Field::Edtb));
    if (startValue > endValue) {
        form.ShowMessage(QStringLiteral("开始不能大于结束"));
        return;
    }
    form.SetStatusText(QStringLiteral("正在查询 。。。"));
    // Counted in 64 bits: from -2147483648 to 2147483647 there are 2^32 pages.
    const qint64 pageCount = qint64(endValue) - startValue + 1;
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
