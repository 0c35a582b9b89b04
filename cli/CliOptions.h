#pragma once

#include "cli/OnNewCommand.h"
#include "scans/OutputFormats.h"
#include "cli/RegisterOptions.h"
#include "queries/RangeRules.h"
#include "register/proxy/ProxyServer.h"
#include "scans/FollowScan.h"
#include "scans/Pause.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

enum class CliCommand { Range, Holder, Follow, Register, Help, Version };

// A command line of tallimar-cli, checked.
struct CliRequest {
    CliCommand command = CliCommand::Help;
    // range FIXED START END
    QString fixedValue;
    RangeBounds bounds;
    // holder NAME
    QString holderName;
    bool holderNameGiven = false;
    // holder --names-from FILE: the holder lookup of every name the file lists.
    std::optional<QString> namesFrom;
    // follow FIXED [--from N] [--gap K]: --from, else after the local register's last listed number.
    std::optional<qint32> followFrom;
    qint64 followGap = DefaultFollowGap;
    // --new-only: write only the registrations the local register had never recorded before the run.
    bool newOnly = false;
    // --on-new COMMAND: told of those registrations when the run has ended.
    std::optional<OnNewCommand> onNew;
    // -o FILE; standard output when absent.
    std::optional<QString> outputPath;
    OutputFormat format = OutputFormat::Text;
    bool allListed = false;
    bool resume = false;
    bool quiet = false;
    QString serviceBase;
    // --pause MS or --pause LEAST-MOST.
    Pause pause;
    // --proxy URL: every request through it; --no-proxy: every request direct. Neither: the
    // proxy the system names (CliEnvironment::systemProxy).
    std::optional<ProxyServer> proxy;
    bool noProxy = false;
    // --test-wait-ms: every pause and retry wait takes this long instead. Hidden from the help;
    // the tests of the program use it so that none waits a second per page.
    std::optional<std::chrono::milliseconds> testWait;
    // The local register: which file, and the commands and options that use it.
    RegisterRequest local;
};

// The least pause after a page: the register is never asked faster than the window asks it.
inline constexpr std::chrono::milliseconds LeastPause { 1000 };
// The longest: a day. A longer one is a mistake rather than a plan.
inline constexpr std::chrono::milliseconds LongestPause { 24 * 60 * 60 * 1000 };

// The usage text that --help shows.
QString CliHelpText();

// Refuses the command line, the reason followed by the hint to --help. Throws UsageError.
[[noreturn]] void RefuseUsage(const QString &reason);

// Reads the arguments (the program's name first) with QCommandLineParser and checks them, the range
// as the window checks its fields (the end first, then the start, "开始不能大于结束"). Throws
// UsageError.
CliRequest ParseCliArguments(const QStringList &arguments, const QString &defaultServiceBase);
