#include "queries/HolderReport.h"

#include "queries/StringList.h"
#include "register/HolderName.h"
#include "register/RegisterAddress.h"
#include "register/cells/CellExtraction.h"

namespace
{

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
QStringList ReportedDetails(const QStringList &detailCells, qsizetype &detailIndex)
{
    QStringList details;
    do {
        const QString &cell = ListItem(detailCells, detailIndex);
        if (detailIndex < DetailLineLimit)
            details.append(CellText(cell));
        ++detailIndex;
    } while (detailIndex % DetailsPerRegistration != 0);
    return details;
}

} // namespace

const QString &DetailLabel(int detailPlace)
{
    return DetailLabels[detailPlace];
}

QString HolderPageAddress(const QString &holderName, int codePage, const QString &serviceBase)
{
    return HolderLookupAddress(EncodeHolderName(holderName, codePage), serviceBase);
}

QString HolderResultPageAddress(const QString &holderName, int codePage, const QString &serviceBase, int page)
{
    return HolderLookupPageAddress(EncodeHolderName(holderName, codePage), page, serviceBase);
}

bool DetailCellsLineUp(const QString &page)
{
    return MatchValues(page, CellKind::HolderDetail).size()
        == MatchValues(page, CellKind::HolderNumber).size() * DetailsPerRegistration;
}

std::vector<HolderRegistration> HolderRegistrations(const QString &page)
{
    const QStringList regNoCells = MatchValues(page, CellKind::HolderNumber);
    const QStringList detailCells = MatchValues(page, CellKind::HolderDetail);
    std::vector<HolderRegistration> registrations;
    qsizetype detailIndex = 0;
    for (const QString &regNoCell : regNoCells) {
        HolderRegistration registration { CellText(regNoCell), {} };
        registration.details = ReportedDetails(detailCells, detailIndex);
        registrations.push_back(std::move(registration));
    }
    return registrations;
}

// Nine lines per registration: its number, seven labelled details and the separator.
QStringList HolderReportLines(const std::vector<HolderRegistration> &registrations)
{
    QStringList reportLines;
    for (const HolderRegistration &registration : registrations) {
        reportLines.append(NumberLineLabel + registration.number);
        for (int place = 0; place < registration.details.size(); ++place)
            reportLines.append(DetailLabels[place] + registration.details.at(place));
        reportLines.append(SeparatorLine);
    }
    return reportLines;
}
