#pragma once

#include "queries/HolderReport.h"
#include "register/PageFetcher.h"
#include "scans/PatientFetch.h"
#include "scans/Pause.h"
#include "scans/StopRequest.h"

#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

class LocalRegister;

// A holder lookup reads at most this many result pages.
inline constexpr int MostHolderPages = 500;
// A full result page lists this many registrations; a page with fewer is the last.
inline constexpr int RegistrationsPerHolderPage = 40;

// One lookup of a holder's every result page and what it works with.
struct HolderPagesRun {
    PageFetcher &pages;
    QString holderName;
    // The code page the holder's name is encoded in, as the register reads it.
    int codePage = 0;
    QString serviceBase;
    Pause pause;
    std::vector<std::chrono::milliseconds> retryWaits;
    InterruptibleWait wait;
    // Asked before each page after the first; the page in flight is finished first.
    const StopRequest &stop;
    // Retries and other notes, in the user's language.
    std::function<void(const QString &)> note;
    // Where every page read is recorded; none without a local register.
    LocalRegister *local = nullptr;
    // The most result pages read: MostHolderPages for --all-pages, 1 for the first page alone.
    int mostPages = MostHolderPages;
    // Asked of every registration a page adds, before the page is recorded: whether the local
    // register had never recorded it (UnrecordedNumbersOf).
    std::function<bool(const QString &registrationNumber)> unrecordedNumbers {};
    // Called after each page was read and recorded, with its number (from 1): a front end's progress.
    std::function<void(int page)> pageRead {};
};

enum class HolderPagesEnd { LastPage, RepeatedPage, PageLimit, Interrupted, Failed };

// What a holder lookup's pages gave: every registration once, in page order, and how it ended.
struct HolderPagesRead {
    std::vector<HolderRegistration> registrations;
    int pagesRead = 0;
    HolderPagesEnd end = HolderPagesEnd::LastPage;
    // The failure's text on one line, when it failed.
    QString failure;
    // The numbers of the registrations the local register had never recorded before this lookup.
    QSet<QString> firstRecorded;

    bool Complete() const { return end != HolderPagesEnd::Interrupted && end != HolderPagesEnd::Failed; }
};

// Reads the result pages 1, 2, ... with the pause between them, until a page lists fewer than 40
// registrations, or only registrations of the pages before it (a service that ignores the page
// number), or run.mostPages pages; every page read is recorded in the local register. A page that cannot be
// fetched or recorded, one that is not the register's whole result page and one whose cells do not
// line up end the lookup as Failed, with what the pages before it gave.
HolderPagesRead ReadHolderPages(const HolderPagesRun &run);
