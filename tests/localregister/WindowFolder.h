#pragma once
// A folder of a window test's own for the window's settings, registers and scan journals, never the
// user's; its scans fetch from the service base given, and never wait for their pauses.
#include "localregister/LocalRegisterWindow.h"
#include "records/LocalRegister.h"
#include "register/HttpClient.h"

#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

struct WindowFolder {
    QTemporaryDir dir;
    QString serviceBase = QStringLiteral("http://127.0.0.1:9");
    // Called on the scan's thread before each pause, with how many pauses came before it; what it
    // gives is the pause's answer (false: cut short by a request to stop).
    std::function<bool(const StopRequest &stop, int pause)> beforePause;
    // Put in place of the register client (on the scan's thread) when set.
    std::function<std::unique_ptr<PageFetcher>()> makePageFetcher;
    std::shared_ptr<std::atomic<int>> pauses = std::make_shared<std::atomic<int>>(0);

    QString Path(const QString &name) const { return dir.filePath(name); }
    QString ScanFolder() const { return Path(QStringLiteral("data/scans")); }
    LocalRegisterWindowSetup Setup() const
    {
        ScanSetup scan { ScanFolder(), serviceBase,
            makePageFetcher ? makePageFetcher
                            : [] { return std::make_unique<HttpClient>(HttpClientSettings::Defaults()); },
            [pauses = pauses, beforePause = beforePause](const StopRequest &stop, std::chrono::milliseconds) {
                const int pause = (*pauses)++;
                return beforePause ? beforePause(stop, pause) : !stop.Requested();
            },
            { std::chrono::seconds(5), std::chrono::seconds(30), std::chrono::minutes(2) },
            [] { return std::chrono::steady_clock::now(); }, 936 };
        return { Path(QStringLiteral("settings.ini")), Path(QStringLiteral("default.sqlite3")), 936, scan };
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// A beforePause that holds the scan in its pause given (and every one after) until a stop is
// requested, for three seconds at the most; the pauses before it pass.
inline std::function<bool(const StopRequest &, int)> HoldFrom(int held)
{
    return [held](const StopRequest &stop, int pause) {
        if (pause < held)
            return !stop.Requested();
        for (int waited = 0; !stop.Requested() && waited < 3000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return false;
    };
}

inline QPushButton *Button(QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QString::fromLatin1(name));
}

// What the register keeps of each registration, its times of sighting aside: a line per
// registration in the search's order.
inline QStringList Kept(const QString &registerPath)
{
    QStringList kept;
    LocalRegister(registerPath, LocalRegisterAccess::Search).Search({}, [&](const Registration &registration) {
        QStringList texts { registration.number, registration.cell.value_or(QStringLiteral("<none>")) };
        for (const std::optional<QString> &detail : registration.details)
            texts << detail.value_or(QStringLiteral("<none>"));
        kept << texts.join(u'|');
    });
    return kept;
}
