#include "queries/HolderQuery.h"

#include "queries/StringList.h"
#include "register/HolderName.h"
#include "register/RegisterAddress.h"
#include "register/cells/CellExtraction.h"
#include "store/ResultExport.h"

namespace
{

// Every registration owns seven consecutive detail cells of the page.
constexpr int DetailsPerRegistration = 7;

// Detail lines are written for the detail indexes below this only (the first 851 registrations);
// later detail cells are still read.
constexpr qsizetype DetailLineLimit = 5957;

const QString DetailLabels[DetailsPerRegistration] = {
    QStringLiteral("分类号:"),
    QStringLiteral("软件全称:"),
    QStringLiteral("软件简称:"),
    QStringLiteral("版本号:"),
    QStringLiteral("著作权人（国籍）:"),
    QStringLiteral("首次发表日期:"),
    QStringLiteral("登记日期:"),
};

const QString NumberLineLabel = QStringLiteral("登记号：");
const QString SeparatorLine = QStringLiteral("=========================");

// Consumes the seven detail cells of one registration from detailIndex on; the index runs on
// across registrations.
void AppendDetailLines(QStringList &reportLines, const QStringList &detailCells, qsizetype &detailIndex)
{
    do {
        const QString &cell = ListItem(detailCells, detailIndex);
        if (detailIndex < DetailLineLimit)
            reportLines.append(DetailLabels[detailIndex % DetailsPerRegistration] + CellText(cell));
        ++detailIndex;
    } while (detailIndex % DetailsPerRegistration != 0);
}

// Nine lines per registration: its number, seven labelled details and the separator.
QStringList HolderReport(const QStringList &regNoCells, const QStringList &detailCells)
{
    QStringList reportLines;
    qsizetype detailIndex = 0;
    for (const QString &regNoCell : regNoCells) {
        reportLines.append(NumberLineLabel + CellText(regNoCell));
        AppendDetailLines(reportLines, detailCells, detailIndex);
        reportLines.append(SeparatorLine);
    }
    return reportLines;
}

} // namespace

void RunHolderQuery(FormOperations &form, const QueryServices &services)
{
    const QString encodedName
        = EncodeHolderName(form.FieldText(FormOperations::Field::LabeledEdit1), services.codePage);
    const QString page = services.pages.FetchListPage(HolderLookupAddress(encodedName, services.serviceBase));
    const QStringList regNoCells = MatchValues(page, CellKind::HolderNumber);
    const QStringList detailCells = MatchValues(page, CellKind::HolderDetail);
    const QStringList reportLines = HolderReport(regNoCells, detailCells);
    // A page without registrations ends the query silently.
    if (!reportLines.isEmpty())
        ExportLines(reportLines, form.WindowHandle(), services.codePage);
}
