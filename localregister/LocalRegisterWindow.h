#pragma once

#include "app/boxes/MessageBoxes.h"
#include "localregister/FileChooser.h"
#include "localregister/ResultFileExport.h"
#include "localregister/ScanPanel.h"
#include "localregister/WindowSettings.h"

#include <QMainWindow>
#include <exception>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTableView;
class RegistrationChart;
class ResultTableModel;
class SearchFields;
class SearchRunner;

// Where the window finds its files: its settings, the user's local register (the one of
// tallimar-cli), the code page of the text report, and what its scans work with.
struct LocalRegisterWindowSetup {
    QString settingsPath;
    QString defaultRegisterPath;
    int codePage = 0;
    ScanSetup scan;
};

// "Tallimar 本地登记库": a search of the local register as the user types, its registrations in a
// table read page by page, a registration's details and lookups, exports and imports. The window
// wires its parts to the core; each handler's failure is shown in one box (RegisterHandler.h).
class LocalRegisterWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit LocalRegisterWindow(const LocalRegisterWindowSetup &setup, QWidget *parent = nullptr);
    ~LocalRegisterWindow() override;

    // The register the window searches, or is ready to write when none exists there yet.
    const QString &RegisterPath() const { return m_registerPath; }
    // Opens the register at path for searching; a file that is refused leaves the window as it was.
    void OpenRegister(const QString &path);
    void ExportTo(ExportFormat format);
    void ImportLines();

    // Replaced in tests (setNextFileName) so that no chooser waits for a click.
    FileChooser &RegisterChooser() { return m_registerChooser; }
    FileChooser &ExportChooser() { return m_exportChooser; }
    FileChooser &ImportChooser() { return m_importChooser; }
    // Replaced in tests (setNextAnswer): whether to stop the running scan and close.
    QuestionBox &CloseQuestion() { return m_closeQuestion; }
    // Replaced in tests (setNextAnswer): whether to follow the fixed value that goes on with the
    // year's numbers in place of one whose numbers ran out.
    QuestionBox &ContinueQuestion() { return m_continueQuestion; }

signals:
    // An export or an import has ended, well or not.
    void fileWorkEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildMenus();
    QWidget *BuildCentre();
    void BuildShortcuts();
    void Researched();
    void ShowCount(qint64 count);
    void ShowDetails();
    void CopyRows();
    void ShowFailure(const std::exception_ptr &failure);
    void BeginFileWork(const QString &note);
    void EndFileWork(const QString &note);
    void Reopen();
    void RegisterWritten();
    void ReadChart();
    void EditFollowedValues();
    void SetFollowedValues(const std::vector<FollowedValue> &values);
    void FollowRanOut(const QString &fixedValue, const QString &continuing);

    LocalRegisterWindowSetup m_setup;
    WindowSettings m_settings;
    QString m_registerPath;
    std::unique_ptr<SearchRunner> m_runner;
    ResultTableModel *m_model = nullptr;
    SearchFields *m_fields = nullptr;
    QTableView *m_table = nullptr;
    QPlainTextEdit *m_details = nullptr;
    RegistrationChart *m_chart = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_note = nullptr;
    QProgressBar *m_progress = nullptr;
    ScanPanel *m_scanPanel = nullptr;
    QuestionBox m_closeQuestion;
    QuestionBox m_continueQuestion;
    FileChooser m_registerChooser;
    FileChooser m_exportChooser;
    FileChooser m_importChooser;
};
