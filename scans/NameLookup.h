#pragma once

#include "queries/HolderReport.h"
#include "scans/HolderPages.h"

#include <QString>
#include <vector>

// What the lookup of one name of a holder list gave: every registration of its pages read, once,
// in page order, and how its pages ended (LastPage, RepeatedPage or PageLimit).
struct NameLookup {
    QString name;
    int pagesRead = 0;
    HolderPagesEnd end = HolderPagesEnd::LastPage;
    std::vector<HolderRegistration> registrations;
};

// What decides a holder list's requests: its names in order, whether every result page of each
// is read, and the register asked.
struct HolderListIdentity {
    QStringList names;
    bool allPages = false;
    QString serviceBase;
};
