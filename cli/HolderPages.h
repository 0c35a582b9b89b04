#pragma once

#include <QString>

struct CliRequest;
struct CliEnvironment;
class LocalRegister;

// A holder lookup reads at most this many result pages.
inline constexpr int MostHolderPages = 500;
// A full result page lists this many registrations; a page with fewer is the last.
inline constexpr int RegistrationsPerHolderPage = 40;

// The address of a result page of the holder's lookup: the first page's request with only its
// curPage changed.
QString HolderResultPageAddress(const QString &holderName, int codePage, const QString &serviceBase, int page);

// holder NAME --all-pages: reads the result pages 1, 2, ... with the pause between them, until a page
// lists fewer than 40 registrations, or only registrations of the pages before it (a service that
// ignores the page number), or 500 pages; every page read is recorded in the local register (none
// without). Writes each registration once, in page order. A run that fails or is interrupted leaves
// -o FILE as it was and writes what it read to FILE.partial. Returns the exit status.
int RunHolderPages(const CliRequest &request, const CliEnvironment &environment, LocalRegister *local);
