#include "cli/CliOptions.h"

#include "cli/UsageError.h"
#include "register/RegisterAddress.h"
#include "register/http/ServiceUrl.h"
#include "register/proxy/ProxyFailure.h"
#include "scans/FollowScan.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace
{

// The texts of the command line in the user's language (tallimar-cli_*.ts).
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CliOptions)
};

// The options in the order the help lists them.
struct Options {
    QCommandLineOption output { { QStringLiteral("o"), QStringLiteral("output") }, {}, QStringLiteral("FILE") };
    QCommandLineOption format { QStringLiteral("format"), {}, QStringLiteral("FORMAT") };
    QCommandLineOption all { QStringLiteral("all") };
    QCommandLineOption resume { QStringLiteral("resume") };
    QCommandLineOption serviceBase { QStringLiteral("service-base"), {}, QStringLiteral("URL") };
    QCommandLineOption pause { QStringLiteral("pause"), {}, QStringLiteral("MS") };
    QCommandLineOption proxy { QStringLiteral("proxy"), {}, QStringLiteral("URL") };
    QCommandLineOption noProxy { QStringLiteral("no-proxy") };
    QCommandLineOption quiet { { QStringLiteral("q"), QStringLiteral("quiet") } };
    QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") } };
    QCommandLineOption version { { QStringLiteral("v"), QStringLiteral("version") } };
    QCommandLineOption testWait { QStringLiteral("test-wait-ms"), {}, QStringLiteral("MS") };
    QCommandLineOption namesFrom { QStringLiteral("names-from"), {}, QStringLiteral("FILE") };
    QCommandLineOption from { QStringLiteral("from"), {}, QStringLiteral("N") };
    QCommandLineOption gap { QStringLiteral("gap"), {}, QStringLiteral("K") };
    QCommandLineOption newOnly { QStringLiteral("new-only") };
    QCommandLineOption onNew { QStringLiteral("on-new"), {}, QStringLiteral("COMMAND") };

    RegisterOptions local;

    Options() { testWait.setFlags(QCommandLineOption::HiddenFromHelp); }

    // Every option, for the first reading that finds the command's name among the arguments.
    std::vector<const QCommandLineOption *> Every() const
    {
        return { &output, &format, &all, &resume, &serviceBase, &pause, &proxy, &noProxy, &quiet, &testWait,
            &local.registerFile, &local.noRegister, &local.skipKnown, &local.knownWithin, &local.allPages,
            &local.holder, &local.software, &local.number, &local.seenSince, &namesFrom, &from, &gap, &newOnly,
            &onNew };
    }

    // The options a command owns: any other given to it is unknown, as Qt's parser says of an
    // option nobody has. A command line without a known command reads them all, so that its
    // error is the command's.
    std::vector<const QCommandLineOption *> OfCommand(const QString &command) const
    {
        if (command == QLatin1String("range"))
            return { &output, &format, &all, &resume, &serviceBase, &pause, &proxy, &noProxy, &quiet, &testWait,
                &local.registerFile, &local.noRegister, &local.skipKnown, &local.knownWithin, &newOnly, &onNew };
        if (command == QLatin1String("holder"))
            return { &output, &format, &serviceBase, &pause, &proxy, &noProxy, &testWait, &local.registerFile,
                &local.noRegister, &local.allPages, &namesFrom, &resume, &newOnly, &onNew };
        // follow asks every number again, the empty ones at its end included: no --skip-known.
        if (command == QLatin1String("follow"))
            return { &output, &format, &all, &resume, &serviceBase, &pause, &proxy, &noProxy, &quiet, &testWait,
                &local.registerFile, &local.noRegister, &from, &gap, &newOnly, &onNew };
        if (command == QLatin1String("search"))
            return { &output, &format, &local.registerFile, &local.holder, &local.software, &local.number,
                &local.seenSince };
        if (command == QLatin1String("register"))
            return { &local.registerFile };
        return Every();
    }

    void AddTo(QCommandLineParser &parser, const std::vector<const QCommandLineOption *> &owned) const
    {
        parser.addOption(help);
        parser.addOption(version);
        for (const QCommandLineOption *option : owned)
            parser.addOption(*option);
    }
};

[[noreturn]] void Refuse(const QString &reason)
{
    throw UsageError(reason + u'\n' + Text::tr("Try 'tallimar-cli --help'."));
}

OutputFormat ParseFormat(const QString &text)
{
    if (text == QLatin1String("text"))
        return OutputFormat::Text;
    if (text == QLatin1String("csv"))
        return OutputFormat::Csv;
    if (text == QLatin1String("jsonl"))
        return OutputFormat::Jsonl;
    if (text == QLatin1String("xlsx"))
        return OutputFormat::Xlsx;
    Refuse(Text::tr("--format must be text, csv, jsonl or xlsx, not '%1'.").arg(text));
}

std::chrono::milliseconds ParseMilliseconds(const QString &option, const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0)
        Refuse(Text::tr("%1 takes a number of milliseconds, not '%2'.").arg(option, text));
    return std::chrono::milliseconds(value);
}

// One bound of --pause: from the least pause between pages to a day.
std::chrono::milliseconds ParsePauseBound(const QString &text)
{
    const std::chrono::milliseconds pause = ParseMilliseconds(QStringLiteral("--pause"), text);
    if (pause < LeastPause)
        Refuse(Text::tr("--pause %1 is shorter than %2 ms, the least pause between pages.")
                   .arg(QString::number(pause.count()), QString::number(LeastPause.count())));
    if (pause > LongestPause)
        Refuse(Text::tr("--pause %1 is longer than a day (%2 ms), the longest pause between pages.")
                   .arg(QString::number(pause.count()), QString::number(LongestPause.count())));
    return pause;
}

// --pause MS, or --pause LEAST-MOST for a pause drawn anew between the two after every page.
Pause ParsePause(const QString &text)
{
    const qsizetype dash = text.indexOf(u'-', 1);
    if (dash < 0)
        return { ParsePauseBound(text) };
    const std::chrono::milliseconds least = ParsePauseBound(text.left(dash));
    const std::chrono::milliseconds most = ParsePauseBound(text.mid(dash + 1));
    if (most < least)
        Refuse(Text::tr("--pause %1 names its longer pause first; write the shorter one first, as in 1000-3000.")
                   .arg(text));
    return { least, most };
}

// The scheme and host of the register, as TALLIMAR_SERVICE_BASE gives them: a trailing "/" is
// dropped, and a list page's address under it must read.
QString ParseServiceBase(QString text)
{
    while (text.endsWith(u'/'))
        text.chop(1);
    try {
        if (!text.startsWith(QLatin1String("http://")) || ParseServiceUrl(text + NumberLookupPrefix).host.isEmpty())
            throw TallimarError(text);
    } catch (const TallimarError &) {
        Refuse(Text::tr("--service-base must be an address such as http://www.ccopyright.com.cn, not '%1'.").arg(text));
    }
    return text;
}

// --proxy URL; its refusal names the address without its credentials.
ProxyServer ParseProxyOption(const QString &text)
{
    try {
        return ParseProxyUrl(text);
    } catch (const ProxyAddressError &error) {
        Refuse(error.Message());
    }
}

// The range's values as the window's fields take them; their errors are the window's texts.
RangeBounds ParseBounds(const QString &startText, const QString &endText)
{
    RangeBounds bounds;
    try {
        bounds = ParseRangeBounds(startText, endText);
    } catch (const TallimarError &error) {
        throw UsageError(error.Message());
    }
    if (bounds.start > bounds.end)
        throw UsageError(StartAboveEndMessage);
    return bounds;
}

void ReadCommand(CliRequest &request, const QStringList &positional)
{
    const QString command = positional.value(0);
    request.local.command = ReadRegisterCommand(request.local, positional);
    if (request.local.command != RegisterCommand::None) {
        request.command = CliCommand::Register;
    } else if (command == QLatin1String("range") && positional.size() == 4) {
        request.command = CliCommand::Range;
        request.fixedValue = positional.at(1);
        request.bounds = ParseBounds(positional.at(2), positional.at(3));
    } else if (command == QLatin1String("holder") && positional.size() <= 2) {
        // Without NAME, --names-from FILE must give the names (CheckHolderNames).
        request.command = CliCommand::Holder;
        request.holderName = positional.value(1);
        request.holderNameGiven = positional.size() == 2;
    } else if (command == QLatin1String("follow") && positional.size() == 2) {
        request.command = CliCommand::Follow;
        request.fixedValue = positional.at(1);
    } else if (command == QLatin1String("follow")) {
        Refuse(Text::tr("follow takes one FIXED."));
    } else if (command == QLatin1String("range")) {
        Refuse(Text::tr("range takes FIXED START END."));
    } else if (command == QLatin1String("holder")) {
        Refuse(Text::tr("holder takes one NAME."));
    } else if (command.isEmpty()) {
        Refuse(Text::tr("no command given: range, holder, follow, search or register."));
    } else {
        Refuse(Text::tr("unknown command '%1': range, holder, follow, search or register.").arg(command));
    }
}

// --from N and --gap K: a running number FIXED can form, and a count of pages at least 1.
qint32 ParseFollowNumber(const QString &option, const QString &text, qint32 least)
{
    if (const std::optional<qint32> value = FollowNumber(text, least))
        return *value;
    Refuse(Text::tr("%1 takes a number from %2 to %3, not '%4'.")
               .arg(option, QString::number(least), QString::number(LastRunningNumber), text));
}

void ReadFollowOptions(CliRequest &request, const GivenOptions &parser, const Options &options)
{
    if (parser.IsSet(options.from))
        request.followFrom = ParseFollowNumber(QStringLiteral("--from"), parser.Value(options.from), 0);
    if (parser.IsSet(options.gap))
        request.followGap = ParseFollowNumber(QStringLiteral("--gap"), parser.Value(options.gap), 1);
    request.newOnly = parser.IsSet(options.newOnly);
    if (parser.IsSet(options.onNew))
        request.onNew = ParseOnNewCommand(parser.Value(options.onNew));
}

void ReadOptions(CliRequest &request, const GivenOptions &parser, const Options &options)
{
    ReadFollowOptions(request, parser, options);
    if (parser.IsSet(options.output))
        request.outputPath = parser.Value(options.output);
    if (parser.IsSet(options.format))
        request.format = ParseFormat(parser.Value(options.format));
    request.allListed = parser.IsSet(options.all);
    request.resume = parser.IsSet(options.resume);
    request.quiet = parser.IsSet(options.quiet);
    if (parser.IsSet(options.serviceBase))
        request.serviceBase = ParseServiceBase(parser.Value(options.serviceBase));
    if (parser.IsSet(options.pause))
        request.pause = ParsePause(parser.Value(options.pause));
    if (parser.IsSet(options.proxy))
        request.proxy = ParseProxyOption(parser.Value(options.proxy));
    request.noProxy = parser.IsSet(options.noProxy);
    if (parser.IsSet(options.testWait))
        request.testWait = ParseMilliseconds(QStringLiteral("--test-wait-ms"), parser.Value(options.testWait));
    options.local.Read(request.local, parser);
    if (parser.IsSet(options.namesFrom))
        request.namesFrom = parser.Value(options.namesFrom);
}

// holder takes its names from NAME or from --names-from FILE, one of the two; only a list has a
// journal to resume.
void CheckHolderNames(const CliRequest &request)
{
    if (request.command != CliCommand::Holder)
        return;
    if (request.namesFrom && request.holderNameGiven)
        Refuse(Text::tr("holder takes one NAME or --names-from FILE, not both."));
    if (!request.namesFrom && !request.holderNameGiven)
        Refuse(Text::tr("holder takes one NAME."));
    if (request.namesFrom && request.namesFrom->isEmpty())
        Refuse(Text::tr("--names-from needs a file name."));
    if (request.resume && !request.namesFrom)
        Refuse(Text::tr("--resume continues a holder lookup of --names-from FILE; one NAME has no journal."));
}

// What is new is what the local register had never recorded; a holder's first page alone is no
// lookup of all its registrations.
void CheckNewOptions(const CliRequest &request)
{
    const bool tellsNew = request.newOnly || request.onNew;
    if (request.local.keepNothing && (tellsNew || request.command == CliCommand::Follow))
        RefuseUsage(QCoreApplication::translate(
            "RegisterOptions", "--no-register leaves out the local register, which this command needs."));
    if (tellsNew && request.command == CliCommand::Holder && !request.local.allPages)
        Refuse(Text::tr("holder takes --new-only and --on-new with --all-pages."));
}

void CheckCombinations(const CliRequest &request)
{
    CheckRegisterOptions(request);
    CheckHolderNames(request);
    CheckNewOptions(request);
    if (request.resume && !request.outputPath)
        Refuse(Text::tr("--resume needs the -o FILE of the scan it continues, whose journal lies beside it."));
    if (request.proxy && request.noProxy)
        Refuse(Text::tr("--proxy and --no-proxy exclude each other."));
    if (request.outputPath && request.outputPath->isEmpty())
        Refuse(Text::tr("-o needs a file name."));
    // A workbook is a zip archive, not a stream that a terminal shows or a pipe passes on in lines.
    if (request.format == OutputFormat::Xlsx && !request.outputPath)
        Refuse(Text::tr("--format xlsx needs -o FILE: a workbook is a file, not a stream."));
}

} // namespace

void RefuseUsage(const QString &reason)
{
    Refuse(reason);
}

// One text for each part of the help, so that a translator aligns each entry's column and a
// changed option leaves the other entries' translations as they are.
QString CliHelpText()
{
    const QStringList parts {
        Text::tr("Usage: tallimar-cli range FIXED START END [options]\n"
                 "       tallimar-cli holder NAME [options]\n"
                 "       tallimar-cli holder --names-from FILE [options]\n"
                 "       tallimar-cli follow FIXED [--from N] [--gap K] [options]\n"),
        Text::tr("Looks up software-copyright registrations in the public register, as Tallimar's window does.\n"),
        Text::tr("  range FIXED START END   scans the registration numbers FIXED + START .. FIXED + END (each\n"
                 "                          running number zero-filled to six characters), one page a second, and\n"
                 "                          writes the entries containing 北京 (with --all, every listed entry)\n"
                 "  holder NAME             writes the report of the holder's first result page\n")
            + Text::tr("  holder --names-from FILE\n"
                       "                          one report of the holder lookups of every name in FILE, one name a\n"
                       "                          line (of a tab-separated line, the first field; of a .csv file, the\n"
                       "                          first column, a header row included), in UTF-8, UTF-16 with its\n"
                       "                          byte-order mark or the ANSI code page; blank lines and repeats are\n"
                       "                          skipped, each registration is written once, and csv and jsonl name\n"
                       "                          the name it came from (查询名称, lookupName)\n")
            + Text::tr(
                "  follow FIXED            scans upward, as range does, from the number after the highest one of\n"
                "                          FIXED that the local register saw listed (or from --from N), until K\n"
                "                          numbers in a row list nothing (--gap K, default 100) or the last\n"
                "                          number FIXED forms (999999); writes what range writes of those pages\n"),
        Text::tr("Options:\n"),
    };
    const QStringList options {
        Text::tr("  -o, --output FILE       write to FILE (replaced safely) instead of standard output; a range\n"
                 "                          scan keeps its journal in FILE.journal until it is complete, and a scan\n"
                 "                          that fails or is interrupted leaves FILE as it was and writes what it\n"
                 "                          kept to FILE.partial; FILE.lock keeps a second run off FILE meanwhile\n"),
        Text::tr("  --format FORMAT         text (default: the window's export, ANSI code page, CR LF),\n"
                 "                          csv (UTF-8 with BOM), jsonl (UTF-8) or xlsx (an Excel workbook of\n"
                 "                          csv's columns, every cell text, the header bold and frozen; needs\n"
                 "                          -o FILE); in csv a field that begins with =, +, -, @, TAB or CR gets\n"
                 "                          a leading ' so that no spreadsheet runs it as a formula (a script\n"
                 "                          reading the file sees the ')\n"),
        Text::tr("  --all                   range, follow: every listed entry, not only those containing 北京\n"),
        Text::tr("  --resume                range, follow: continue the scan of -o FILE where its journal ends\n"),
        Text::tr("                          holder --names-from: continue the list of -o FILE where its journal\n"
                 "                          ends\n"),
        Text::tr("  --from N                follow: start at running number N (0 to 999999); needed for a FIXED\n"
                 "                          the local register has never seen listed\n"),
        Text::tr("  --gap K                 follow: end after K numbers in a row list nothing (1 to 999999,\n"
                 "                          default 100); shorter gaps of withdrawn numbers are crossed\n"),
        Text::tr("  --new-only              range, holder --all-pages, follow: write only the registrations the\n"
                 "                          local register had never recorded before this run\n"),
        Text::tr("  --on-new COMMAND        range, holder --all-pages, follow: when the run has ended (also when\n"
                 "                          it was interrupted or failed, for what it kept), run COMMAND once with\n"
                 "                          the new registrations as JSON lines (as --format jsonl writes them)\n"
                 "                          on its standard input and their count in TALLIMAR_NEW_COUNT, if there\n"
                 "                          is at least one; its exit status is told on standard error and does\n"
                 "                          not change the run's. No shell runs COMMAND: it is split into the\n"
                 "                          program and its arguments at blanks, \"double quotes\" keep blanks in\n"
                 "                          one word and \"\"\" stands for a quote (as QProcess::splitCommand);\n"
                 "                          nothing in it, nor in what the register sent, is expanded. From a\n"
                 "                          POSIX shell, for example:\n"
                 "                          --on-new 'curl -sS --data-binary @- https://chat.example/hook'\n"),
        Text::tr("  --service-base URL      the register's scheme and host (default: %1)\n").arg(ServiceBase()),
        Text::tr("  --pause MS              pause after every page, at least 1000 (the default), at most 86400000\n"
                 "                          (a day); LEAST-MOST, such as 1000-3000: a pause drawn anew after\n"
                 "                          every page, uniform between the two\n"),
        Text::tr("  --proxy URL             range, holder: every request through the HTTP proxy at URL\n"
                 "                          (http://[USER:PASSWORD@]HOST[:PORT], port 1080 by default) instead of\n"
                 "                          the system's (http_proxy and no_proxy; on Windows the user's proxy\n"
                 "                          settings)\n"),
        Text::tr("  --no-proxy              range, holder: every request straight to the register\n"),
        Text::tr("  -q, --quiet             no progress on standard error\n"),
        Text::tr("  -h, --help              this text\n"),
        Text::tr("  -v, --version           the version\n"),
    };
    const QString notes
        = Text::tr("A start value below zero goes after \"--\": tallimar-cli range -o out.txt -- X -5 10.\n"
                   "To write to a device or a pipe, leave out -o and redirect standard output.\n"
                   "Exit status: 0 done, 1 a fetch or file failure, 2 bad usage, 130 interrupted (Ctrl+C),\n"
                   "141 standard output closed by its reader.\n");
    return parts.join(u'\n') + options.join(QString()) + u'\n' + notes + LocalRegisterHelp();
}

CliRequest ParseCliArguments(const QStringList &arguments, const QString &defaultServiceBase)
{
    const Options options;
    // The first reading knows every option, so that an option's value is never taken for the
    // command; the second knows the command's own.
    QCommandLineParser first;
    options.AddTo(first, options.Every());
    if (!first.parse(arguments))
        Refuse(first.errorText());
    CliRequest request;
    request.serviceBase = defaultServiceBase;
    if (first.isSet(options.help))
        return request;
    if (first.isSet(options.version)) {
        request.command = CliCommand::Version;
        return request;
    }
    const std::vector<const QCommandLineOption *> owned = options.OfCommand(first.positionalArguments().value(0));
    QCommandLineParser parser;
    options.AddTo(parser, owned);
    if (!parser.parse(arguments))
        Refuse(parser.errorText());
    ReadCommand(request, parser.positionalArguments());
    ReadOptions(request, GivenOptions(parser, owned), options);
    CheckCombinations(request);
    return request;
}
