#pragma once

#include "localregister/FileChooser.h"
#include "localregister/FollowedValues.h"
#include "localregister/ScanRequestFile.h"
#include "register/PageFetcher.h"
#include "scans/OutputLock.h"
#include "scans/PatientFetch.h"
#include "scans/RegisterRangeScan.h"
#include "scans/ScanPace.h"
#include "scans/StopRequest.h"

#include <QWidget>
#include <exception>
#include <memory>
#include <thread>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// What the window's scans work with: tallimar-cli's client, pause and retries, and the folder of
// the user's data where a scan's journal and request are kept.
struct ScanSetup {
    QString scanFolder;
    QString serviceBase;
    std::function<std::unique_ptr<PageFetcher>()> makePageFetcher;
    // The pause after a page and the wait before a retry, cut short by the stop request.
    // Replaced in tests so that no test waits a second per page.
    std::function<bool(const StopRequest &stop, std::chrono::milliseconds duration)> wait;
    std::vector<std::chrono::milliseconds> retryWaits;
    ScanPace::Clock clock;
    // The code page a holder's name is encoded in, as the register reads it (the ANSI code page).
    int codePage = 0;
};

// Scans into the local register, one at a time, on a thread of their own: a range scan with its
// fields, 开始, 停止 (after the page in flight, the journal kept) and 继续 (from the journal, also
// after the program ended), and its progress: pages done of all, entries kept, elapsed and time
// left; a holder's every result page, which 停止 ends too; 更新, the follow of every followed fixed
// value (KeepUpRun.h); and 导入名单…, every result page of each name of a list, by names and pages.
// 继续 resumes the one of these begun last that has a journal.
class ScanPanel : public QWidget
{
    Q_OBJECT

public:
    ScanPanel(ScanSetup setup, QWidget *parent = nullptr);
    ~ScanPanel() override;

    // The register the next scan writes.
    void SetRegisterPath(const QString &path);
    bool Running() const { return m_thread.joinable(); }
    // Asks the running scan to stop after its page in flight, and waits until it has.
    void StopAndWait();
    // The fixed values 更新 follows.
    void SetFollowedValues(std::vector<FollowedValue> values);
    // Follows every followed value into the register (更新).
    void KeepUp();
    // Reads the list of names at path and looks every result page of each up into the register.
    void ReadNameList(const QString &path);

    // Replaced in tests (setNextFileName) so that no chooser waits for a click.
    FileChooser &NamesChooser() { return m_namesChooser; }

signals:
    // A page went into the register.
    void registerWritten();
    void scanEnded();
    void failed(std::exception_ptr failure);
    // An update followed every value to its end: its result set is what was first seen since.
    void keptUp(const QDateTime &since);
    // A followed value's numbers ran out; the year's numbers go on with continuing.
    void followRanOut(const QString &fixedValue, const QString &continuing);
    // 关注的固定值… was pressed: the window edits the followed values.
    void followedValuesAsked();

private:
    void StartScan();
    void ResumeScan();
    void Run(const RegisterRangeScan &scan, bool resume);
    void RunKeepUp(const KeepUpRequest &request, bool resume);
    void RunHolderList(const HolderListRequest &request, bool resume);
    void ReadHolder();
    void ChooseNameList();
    void ShowFollowPages(qint64 pagesDone);
    void ShowListProgress(qsizetype namesDone, qsizetype nameIndex, int page);
    // Runs begin, which starts a scan, under the scans' lock of every window over the scan folder;
    // what it throws, or the lock held by another window, is told through failed.
    void BeginHeld(const std::function<void()> &begin);
    // Runs the work on the scan's thread with a new stop request; Ended follows on this one.
    void RunScanThread(std::function<void(const StopRequest &stop)> work);
    // The pause of the scan's thread, after which the register holds the page before it.
    bool PauseAfterPage(const StopRequest &stop, std::chrono::milliseconds duration);
    void Ended(const std::exception_ptr &failure);
    void ShowPages(qint64 pagesDone, qint64 kept);
    void UpdateButtons();
    std::optional<QString> ResumableRegister() const;

    ScanSetup m_setup;
    QString m_registerPath;
    QLineEdit *m_fixedValue = nullptr;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QCheckBox *m_skipKnown = nullptr;
    QSpinBox *m_knownDays = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_resumeButton = nullptr;
    QLineEdit *m_holder = nullptr;
    QPushButton *m_holderButton = nullptr;
    QPushButton *m_namesButton = nullptr;
    QLabel *m_namesNote = nullptr;
    QPushButton *m_keepUpButton = nullptr;
    QPushButton *m_followedButton = nullptr;
    std::vector<FollowedValue> m_followed;
    FileChooser m_namesChooser;
    // What the running update or list is at, for its progress: the value or name, and its index.
    QString m_runningItem;
    int m_runningIndex = 0;
    int m_runningTotal = 0;
    qsizetype m_namesDone = 0;
    QProgressBar *m_bar = nullptr;
    QLabel *m_figures = nullptr;
    ScanPace m_pace;
    std::unique_ptr<StopRequest> m_stop;
    std::thread m_thread;
    // Held from before a scan's journal is read or removed until the scan has ended.
    std::unique_ptr<OutputLock> m_scansLock;
};
