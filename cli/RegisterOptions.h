#pragma once

#include "records/RegistrationSearch.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;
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

    void AddTo(QCommandLineParser &parser);
    // Reads the options into request; throws UsageError.
    void Read(RegisterRequest &request, const QCommandLineParser &parser) const;
};

// Which command of the local register the words name, with its arguments read into request;
// None for the other commands. Throws UsageError for a command given the wrong arguments.
RegisterCommand ReadRegisterCommand(RegisterRequest &request, const QStringList &positional);

// Refuses the register's options where they do not belong to the command. Throws UsageError.
void CheckRegisterOptions(const CliRequest &request);

// The help's part on the local register: its commands and options.
QString LocalRegisterHelp();
