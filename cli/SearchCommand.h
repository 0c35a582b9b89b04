#pragma once

#include "cli/OutputFormats.h"
#include "records/Registration.h"

#include <functional>

struct CliRequest;
struct CliEnvironment;

// The output of a search, written in pieces as the registrations are read, so that memory stays
// flat however many there are. text: the holder report's nine lines per registration, as the
// window's export writes them (a detail the local register lacks is empty); csv: the holder csv's
// columns, then the listed entry, first and last seen; jsonl: RegistrationJsonLine.
class SearchOutput
{
public:
    SearchOutput(OutputFormat format, int codePage, std::function<void(const OutputDocument &)> write);

    void Add(const Registration &registration);
    // Writes what is left: at least the csv header, also when nothing matched.
    void Finish();

private:
    void Flush();

    OutputFormat m_format;
    int m_codePage;
    std::function<void(const OutputDocument &)> m_write;
    QStringList m_lines;
    QString m_text;
    int m_pending = 0;
    bool m_started = false;
};

// search [TEXT] [criteria]: the registrations of the local register that meet the criteria, in
// registration-number order, to standard output or -o FILE. Returns the exit status.
int RunSearch(const CliRequest &request, const CliEnvironment &environment);
