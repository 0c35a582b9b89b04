#pragma once

#include "app/HeldInput.h"
#include "app/boxes/MessageBoxes.h"
#include "app/QueryWaits.h"
#include "app/SaveDialog.h"
#include "queries/FormOperations.h"
#include "queries/QueryServices.h"
#include "register/HttpClient.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class LabeledEdit;
class ListBox;
class PushButton;
class QGroupBox;
class StatusBar;
class QUrl;

// What the window works with besides its controls. The program takes the build settings; tests
// put in a page script, a settings file of their own and no pause.
struct TForm1Options {
    QString serviceBase;
    QString configPath;
    int codePage = 0;
    // The register client of the queries; none means the window's own IdHTTP1. The fetches and
    // the pause run on the window's waiting thread (QueryWaits), one at a time.
    PageFetcher *pages = nullptr;
    std::function<void()> pauseAfterPage;
    // The proxy of IdHTTP1's requests; none for a direct connection.
    ProxyChoice proxy;
    // Opens the settings file in the program registered for it; none means the shell's "open" on
    // behalf of the window (ShellOpen). Replaced in tests so that no editor starts.
    std::function<void(const QUrl &file)> openFile;

    // The build settings, ConfigPath(), a pause of 1000 ms, the proxy the system names and the
    // shell's "open".
    static TForm1Options Defaults();
};

// The main window Form1: the range query, the holder query, the settings file and the result list.
class TForm1 : public QWidget, public FormOperations, public ExportOwner
{
    Q_OBJECT
public:
    explicit TForm1(TForm1Options options = TForm1Options::Defaults(), QWidget *parent = nullptr);

    HttpClient IdHTTP1;
    PushButton *Button2 = nullptr;
    LabeledEdit *LabeledEdit1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    LabeledEdit *edtc = nullptr;
    LabeledEdit *edte = nullptr;
    LabeledEdit *edtb = nullptr;
    PushButton *Button1 = nullptr;
    StatusBar *StatusBar1 = nullptr;
    SaveDialog SaveDialog1;
    ListBox *ListBox1 = nullptr;
    PushButton *Button3 = nullptr;
    PushButton *Button4 = nullptr;
    // The range query's entries kept for saving.
    QStringList NoLst;

    QString FieldText(Field field) const override;
    void SetFieldText(Field field, const QString &text) override;
    void SetButton1Enabled(bool enabled) override;
    void SetStatusText(const QString &text) override;
    void RepaintStatusBar() override;
    void AppendListLine(const QString &line) override;
    void RepaintListBox() override;
    void ClearListBox() override;
    void ShowMessage(const QString &text) override;
    ExportOwner &WindowHandle() override;

    bool AskYesNo(const QString &text, const QString &caption) override;
    std::optional<QString> ExecuteSaveDialog() override;

    // The save question of the exports; tests answer it through setNextAnswer.
    QuestionBox &saveQuestion() { return m_saveQuestion; }

    // Whether a handler holds the window, or what came during one still waits its turn.
    bool isBusy() const { return m_heldInput.isHolding(); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Button1Click();
    void FormCreate();
    void FormClose();
    void Button2Click();
    void FormShow();
    void Button3Click();
    void Button4Click();

    void CreateControls();
    void CreateRangeControls();
    void CreateStatusBar();
    void UseWindowFontInControls();
    void SetTabOrder();
    void ConnectHandlers();
    void RunClickHandler(void (TForm1::*handler)());
    void AlignEdges();
    LabeledEdit *Edit(Field field) const;
    QueryServices Services();

    TForm1Options m_options;
    QuestionBox m_saveQuestion;
    // The window takes its input itself while a query waits, so that it keeps its order.
    QueryWaits m_waits { QEventLoop::AllEvents };
    HeldInput m_heldInput { *this };
    // Button1 had the focus when the range query disabled it.
    bool m_button1KeepsFocus = false;
};
