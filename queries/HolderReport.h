#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The rules of the holder query that every front end follows: the lookup's address, the
// registrations read off its page and the report of nine lines per registration.

// Every registration owns seven consecutive detail cells of the page.
inline constexpr int DetailsPerRegistration = 7;

// The label of a detail line ("分类号:" ... "登记日期:"), by the detail's place (0..6) within its
// registration.
const QString &DetailLabel(int detailPlace);

// One registration of a holder-lookup page: its number cell's text and the texts of its labelled
// details, seven of them; none from the 852nd registration on, whose cells are read but not
// reported.
struct HolderRegistration {
    QString number;
    QStringList details;
};

// The address of the holder's lookup: the name encoded in the code page, as the register reads it;
// and of its result page `page` (1 and on).
QString HolderPageAddress(const QString &holderName, int codePage, const QString &serviceBase);
QString HolderResultPageAddress(const QString &holderName, int codePage, const QString &serviceBase, int page);

// The registrations of a holder-lookup page, in page order. A page with fewer detail cells than
// its registrations own throws "List index out of bounds (%d)" with the first missing index.
std::vector<HolderRegistration> HolderRegistrations(const QString &page);

// Whether the page's detail cells are exactly the ones its registration numbers own, seven each:
// only then does each detail belong to the registration the report puts it under.
bool DetailCellsLineUp(const QString &page);

// The report: per registration "登记号：" + number, the labelled details and the separator line.
QStringList HolderReportLines(const std::vector<HolderRegistration> &registrations);
