#pragma once

#include "records/RegistrationSearch.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class LocalRegister;
class QCommandLineParser;
struct CliEnvironment;
struct CliRequest;

// The commands of the local register: "search [TEXT]", "register", "register import FILE" and
// "register check".
enum class RegisterCommand { None, Search, Summary, Import, Check };

// What a command line asks of the local register.
struct RegisterRequest {
    RegisterCommand command = RegisterCommand::None;
    // --register FILE; the default file when absent.
    std::optional<QString> path;
    // --no-register: this run keeps nothing.
    bool keepNothing = false;
    // range --skip-known [--known-within DAYS]
    bool skipKnown = false;
    std::optional<int> knownWithinDays;
    // holder --all-pages
    bool allPages = false;
    // search [TEXT] and its criteria
    SearchCriteria criteria;
    // register import FILE
    QString importPath;
};

// The options a command line gives to its command: the parser's, asked only of the options the
// command owns (Qt warns of a question about any other).
class GivenOptions
{
public:
    GivenOptions(const QCommandLineParser &parser, std::vector<const QCommandLineOption *> owned);

    bool IsSet(const QCommandLineOption &option) const;
    // Empty where the option is not set.
    QString Value(const QCommandLineOption &option) const;

private:
    const QCommandLineParser &m_parser;
    std::vector<const QCommandLineOption *> m_owned;
};

// The options of the local register, in the order the help lists them.
struct RegisterOptions {
    QCommandLineOption registerFile { QStringLiteral("register"), {}, QStringLiteral("FILE") };
    QCommandLineOption noRegister { QStringLiteral("no-register") };
    QCommandLineOption skipKnown { QStringLiteral("skip-known") };
    QCommandLineOption knownWithin { QStringLiteral("known-within"), {}, QStringLiteral("DAYS") };
    QCommandLineOption allPages { QStringLiteral("all-pages") };
    QCommandLineOption holder { QStringLiteral("holder"), {}, QStringLiteral("TEXT") };
    QCommandLineOption software { QStringLiteral("software"), {}, QStringLiteral("TEXT") };
    QCommandLineOption number { QStringLiteral("number"), {}, QStringLiteral("PREFIX") };
    QCommandLineOption seenSince { QStringLiteral("seen-since"), {}, QStringLiteral("DATE") };

    // Reads the options into request; throws UsageError.
    void Read(RegisterRequest &request, const GivenOptions &given) const;
};

// Which command of the local register the words name, with its arguments read into request;
// None for the other commands. Throws UsageError for a command given the wrong arguments.
RegisterCommand ReadRegisterCommand(RegisterRequest &request, const QStringList &positional);

// Refuses the register's options that exclude each other, or lack the one they go with. Throws
// UsageError.
void CheckRegisterOptions(const CliRequest &request);

// The file of the local register: --register FILE, else the environment's default.
QString LocalRegisterPathOf(const CliRequest &request, const CliEnvironment &environment);

// The local register that a range or holder run records its pages in, opened (created where there
// is none) before anything is fetched; nothing with --no-register.
std::unique_ptr<LocalRegister> OpenRunRegister(const CliRequest &request, const CliEnvironment &environment);

// The help's part on the local register: its commands and options.
QString LocalRegisterHelp();
