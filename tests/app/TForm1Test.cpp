#include "app/TForm1.h"

#include "GbkReference.h"
#include "WindowInput.h"
#include "WindowPages.h"
#include "app/boxes/ApplicationTitle.h"
#include "app/LabeledEdit.h"
#include "app/ListBox.h"
#include "app/PushButton.h"
#include "app/StatusBar.h"
#include "app/StyleRegistry.h"
#include "app/WindowPlacement.h"
#include "base/CodePage.h"
#include "base/TallimarError.h"
#include "register/transport/SocketErrors.h"
#include "support/TestFiles.h"
#include "support/WinSockNumbers.h"

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

namespace
{
// Counts the show events the window receives while this object lives.
class ShowEventCounter : public QObject
{
public:
    explicit ShowEventCounter(QWidget *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    ~ShowEventCounter() override { m_window->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        return false;
    }

private:
    QWidget *m_window;
};
} // namespace

class TForm1Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void controls_data();
    void controls();
    void labels_data();
    void labels();
    void tabOrderFromButton2();
    void captionAndFrame();
    void windowFontInEveryControlUnderTheStyle();
    void resizeKeepsControlsAndFollowsEdges();

    void rangeFieldsAfterStartUp_data();
    void rangeFieldsAfterStartUp();

    void button4EmptiesOnlyTheList_data();
    void button4EmptiesOnlyTheList();
    void button3OpensOnlyAnExistingFile_data();
    void button3OpensOnlyAnExistingFile();
    void keyOnFocusedButton2StartsTheHolderQuery_data();
    void keyOnFocusedButton2StartsTheHolderQuery();
    void closingEmptiesNoLstAndAsksNothing();
    void focusStaysWithButton1ThroughTheRangeQuery_data();
    void focusStaysWithButton1ThroughTheRangeQuery();

    void restoringTheMinimisedWindowKeepsTheTypedRange_data();
    void restoringTheMinimisedWindowKeepsTheTypedRange();

    void rangeQueryEndsInOneBox_data();
    void rangeQueryEndsInOneBox();
    void rangeQueryListsAndSavesThroughTheWindowDialogs();
    void appendingKeepsSelectionAndScrollPosition();

    void whileTheRangeQueryWaits_data();
    void whileTheRangeQueryWaits();

private:
    // The window over the settings file, cfg.ini in the test's folder unless another is given.
    std::unique_ptr<TForm1> StartForm(const QString &configPath = {});
    QString ConfigFile() const { return m_dir->filePath(QStringLiteral("cfg.ini")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    WindowPages m_pages;
    std::function<void()> m_pause;
    QList<QUrl> m_opened;
    QList<BoxContent> m_boxes;
};

void TForm1Test::initTestCase()
{
    SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
}

void TForm1Test::cleanupTestCase()
{
    SetBoxRecorder({});
}

void TForm1Test::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_pages = WindowPages();
    m_pause = [] {};
    m_opened.clear();
    m_boxes.clear();
}

std::unique_ptr<TForm1> TForm1Test::StartForm(const QString &configPath)
{
    TForm1Options options;
    options.serviceBase = QStringLiteral("http://127.0.0.1:9");
    options.configPath = configPath.isEmpty() ? ConfigFile() : configPath;
    options.codePage = CodePage::Gbk;
    options.pages = &m_pages;
    options.pauseAfterPage = m_pause;
    options.openFile = [this](const QUrl &file) { m_opened << file; };
    auto form = std::make_unique<TForm1>(options);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("The window did not become active");
    return form;
}

void TForm1Test::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("Button2") << "Button2"
                             << "Form1" << QRect(265, 22, 91, 22) << "著作权人查询";
    QTest::newRow("LabeledEdit1") << "LabeledEdit1"
                                  << "Form1" << QRect(8, 23, 255, 21) << "";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "Form1" << QRect(8, 50, 353, 231) << "登记号配置";
    QTest::newRow("edtc") << "edtc"
                          << "GroupBox1" << QRect(41, 72, 121, 21) << "";
    QTest::newRow("edte") << "edte"
                          << "GroupBox1" << QRect(201, 120, 121, 21) << "";
    QTest::newRow("edtb") << "edtb"
                          << "GroupBox1" << QRect(201, 72, 121, 21) << "";
    QTest::newRow("Button1") << "Button1"
                             << "GroupBox1" << QRect(232, 179, 90, 25) << "登记号查询";
    QTest::newRow("Button3") << "Button3"
                             << "GroupBox1" << QRect(3, 179, 98, 25) << "打开配置文件";
    QTest::newRow("StatusBar1") << "StatusBar1"
                                << "Form1" << QRect(0, 295, 702, 19) << "";
    QTest::newRow("ListBox1") << "ListBox1"
                              << "Form1" << QRect(367, 0, 335, 295) << "";
    QTest::newRow("Button4") << "Button4"
                             << "Form1" << QRect(376, 268, 75, 25) << "清空";
}

// After start-up without a settings file: every control where the layout puts it, with its text.
void TForm1Test::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    const auto form = StartForm();
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isDefault() && !button->autoDefault());
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(edit->text(), text);
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        QCOMPARE(group->title(), text);
    } else if (auto *list = qobject_cast<QListWidget *>(control)) {
        QCOMPARE(list->count(), 0);
    } else if (auto *statusBar = qobject_cast<QStatusBar *>(control)) {
        const QList<QLabel *> panels = statusBar->findChildren<QLabel *>();
        QCOMPARE(panels.size(), 1);
        QCOMPARE(panels.first()->text(), text);
        // The one panel, designed 50 wide, spans the bar up to the size grip.
        QVERIFY(panels.first()->geometry().right() < statusBar->findChild<QSizeGrip *>()->x());
        QVERIFY(panels.first()->width() > statusBar->width() - 50);
        QVERIFY(statusBar->isSizeGripEnabled());
    }
}

void TForm1Test::labels_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("LabeledEdit1") << "LabeledEdit1"
                                  << "著作权人：" << QRect(8, 7, 60, 13);
    QTest::newRow("edtc") << "edtc"
                          << "固定值：" << QRect(41, 56, 48, 13);
    QTest::newRow("edtb") << "edtb"
                          << "开始值：" << QRect(201, 56, 48, 13);
    QTest::newRow("edte") << "edte"
                          << "结束值：" << QRect(201, 104, 48, 13);
}

// Each caption sits above its edit in the edit's parent, 3 pixels above it, and takes no focus.
void TForm1Test::labels()
{
    QFETCH(QString, edit);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    const auto form = StartForm();
    auto *labeled = form->findChild<LabeledEdit *>(edit);
    QVERIFY(labeled);
    QLabel *label = labeled->editLabel();
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->parentWidget(), labeled->parentWidget());
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(labeled->y() - label->geometry().bottom() - 1, 3);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TForm1Test::tabOrderFromButton2()
{
    const auto form = StartForm();
    QCOMPARE(QApplication::focusWidget(), form->Button2);

    const QStringList expected { "LabeledEdit1", "edtc", "edte", "edtb", "Button1", "Button3", "ListBox1", "Button4",
        "Button2" };
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TForm1Test::captionAndFrame()
{
    const auto form = StartForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Tallimar"));
    QCOMPARE(form->size(), QSize(702, 314));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Placed before the frame is known, so by the client size.
    QCOMPARE(form->pos(), DesktopCentredPosition(form->screen()->virtualGeometry(), QSize(702, 314)));
    QCOMPARE(form->font().pixelSize(), 11);
    // Button4 is drawn over the list rows behind it.
    QCOMPARE(form->childAt(form->Button4->geometry().center()), form->Button4);
}

// The program selects its style before the window exists; a control styled by the sheet (the group
// box) must still hand the window's font to the controls inside it. Only the status bar keeps the
// system's status-bar font.
void TForm1Test::windowFontInEveryControlUnderTheStyle()
{
    SelectBaseStyle();
    QVERIFY(TrySetStyle(TurquoiseGray, true));
    const auto restyle = qScopeGuard([] { qApp->setStyleSheet({}); });
    const auto form = StartForm();
    QVERIFY(form->font().pixelSize() == 11);
    for (QWidget *control : form->findChildren<QWidget *>()) {
        if (control == form->StatusBar1 || form->StatusBar1->isAncestorOf(control))
            continue;
        QVERIFY2(control->font() == form->font(),
            qPrintable(QStringLiteral("%1: %2").arg(control->objectName(), control->font().toString())));
    }
}

void TForm1Test::resizeKeepsControlsAndFollowsEdges()
{
    const auto form = StartForm();
    form->resize(900, 400);
    QCOMPARE(form->StatusBar1->geometry(), QRect(0, 381, 900, 19));
    QCOMPARE(form->ListBox1->geometry(), QRect(565, 0, 335, 381));
    QCOMPARE(form->Button4->geometry(), QRect(376, 268, 75, 25));
    QCOMPARE(form->GroupBox1->geometry(), QRect(8, 50, 353, 231));
}

void TForm1Test::rangeFieldsAfterStartUp_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("no settings file") << QByteArray() << QStringList { "", "", "" };
    QTest::newRow("all three keys") << QByteArray("[tag]\r\nc=2014SR1\r\nb=100\r\ne=250\r\n")
                                    << QStringList { "2014SR1", "100", "250" };
    QTest::newRow("key b missing") << QByteArray("[tag]\r\nc=2013SR0\r\ne=9\r\n") << QStringList { "2013SR0", "", "9" };
    QTest::newRow("GBK value") << QByteArray("[tag]\r\nc=\xb1\xb1\xbe\xa9\r\nb=1\r\ne=2\r\n")
                               << QStringList { "北京", "1", "2" };
}

// FormShow replaces the design texts before the window is seen, also without a settings file.
void TForm1Test::rangeFieldsAfterStartUp()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, fields);

    if (!file.isNull())
        QVERIFY(TestFiles::Write(ConfigFile(), file));
    const auto form = StartForm();
    QCOMPARE((QStringList { form->edtc->text(), form->edtb->text(), form->edte->text() }), fields);
    QVERIFY(m_boxes.isEmpty());
}

void TForm1Test::button4EmptiesOnlyTheList_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty list") << QStringList();
    QTest::newRow("full list") << QStringList { "北京甲", "上海乙", "北京丙" };
}

void TForm1Test::button4EmptiesOnlyTheList()
{
    QFETCH(QStringList, lines);

    const auto form = StartForm();
    for (const QString &line : lines)
        form->AppendListLine(line);
    form->NoLst = QStringList { "北京甲" };
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QCOMPARE(form->ListBox1->count(), 0);
    QCOMPARE(form->NoLst, QStringList { "北京甲" });
    QVERIFY(m_boxes.isEmpty());
}

void TForm1Test::button3OpensOnlyAnExistingFile_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<bool>("opened");
    QTest::newRow("no settings file") << "" << false;
    QTest::newRow("a folder named cfg.ini") << "folder" << false;
    QTest::newRow("the settings file") << "file" << true;
}

void TForm1Test::button3OpensOnlyAnExistingFile()
{
    QFETCH(QString, present);
    QFETCH(bool, opened);

    const auto form = StartForm();
    if (present == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(ConfigFile()));
    if (present == QLatin1String("file"))
        QVERIFY(TestFiles::Write(ConfigFile(), "[tag]\r\n"));
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(m_opened, opened ? QList<QUrl> { QUrl::fromLocalFile(ConfigFile()) } : QList<QUrl>());
    QVERIFY(!opened || QFile::exists(ConfigFile()));
    QVERIFY(m_boxes.isEmpty());
}

void TForm1Test::keyOnFocusedButton2StartsTheHolderQuery_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

// Right after start-up the focus is on Button2, and the key runs the holder query: one fetch.
void TForm1Test::keyOnFocusedButton2StartsTheHolderQuery()
{
    QFETCH(Qt::Key, key);

    const auto form = StartForm();
    QSignalSpy clicks(form->Button2, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(m_pages.addresses.size(), 1);
    QVERIFY(m_pages.addresses.first().startsWith(QStringLiteral("http://127.0.0.1:9/cpcc/RRegisterAction.do")));
    QVERIFY(m_boxes.isEmpty());
}

void TForm1Test::closingEmptiesNoLstAndAsksNothing()
{
    auto form = StartForm();
    form->NoLst = QStringList { "北京甲", "北京乙" };
    QVERIFY(form->close());
    QVERIFY(form->NoLst.isEmpty());
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!QFile::exists(ConfigFile()));
}

void TForm1Test::focusStaysWithButton1ThroughTheRangeQuery_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("fails");
    QTest::newRow("Space, query ends") << Qt::Key_Space << false;
    QTest::newRow("Return, query ends") << Qt::Key_Return << false;
    QTest::newRow("Space, fetch fails") << Qt::Key_Space << true;
}

// Disabling the focused Button1 hands the focus on to no other control, so the key pressed again
// after the query runs the range query again rather than opening the settings file from Button3.
void TForm1Test::focusStaysWithButton1ThroughTheRangeQuery()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, fails);

    QVERIFY(TestFiles::Write(ConfigFile(), "[tag]\r\nc=2013SR0\r\nb=1\r\ne=2\r\n"));
    m_pages.page = NumberPage(QStringLiteral("上海某公司"));
    if (fails)
        m_pages.failure = SocketError(WinSock::ConnectionRefused, QStringLiteral("Connection refused"));
    const auto form = StartForm();
    QList<QWidget *> focusDuringFetch;
    m_pages.duringFetch = [&] { focusDuringFetch << QApplication::focusWidget(); };
    form->Button1->setFocus();

    QTest::keyClick(form->Button1, key);
    const qsizetype firstRun = m_pages.addresses.size();
    QCOMPARE(firstRun, fails ? 1 : 2);
    QVERIFY(!focusDuringFetch.contains(form->Button3));
    QCOMPARE(QApplication::focusWidget(), form->Button1);

    QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(m_pages.addresses.size(), 2 * firstRun);
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    QCOMPARE(m_boxes.size(), fails ? 2 : 0);
}

void TForm1Test::restoringTheMinimisedWindowKeepsTheTypedRange_data()
{
    QTest::addColumn<bool>("byThePlatform");
    QTest::newRow("minimised and restored by the window") << false;
    QTest::newRow("minimised and restored by the platform") << true;
}

// FormShow loads the range once, when the window is first shown. Restoring the minimised window
// shows it again (a spontaneous show event), and what the user typed meanwhile stays.
void TForm1Test::restoringTheMinimisedWindowKeepsTheTypedRange()
{
    QFETCH(bool, byThePlatform);

    QVERIFY(TestFiles::Write(ConfigFile(), "[tag]\r\nc=2013SR0\r\nb=1\r\ne=2\r\n"));
    const auto form = StartForm();
    QCOMPARE((QStringList { form->edtc->text(), form->edtb->text(), form->edte->text() }),
        (QStringList { "2013SR0", "1", "2" }));
    const QStringList typed { "2014SR1", "60565", "60569" };
    const QList<LabeledEdit *> edits { form->edtc, form->edtb, form->edte };
    for (qsizetype i = 0; i < edits.size(); ++i) {
        edits[i]->setFocus();
        QTest::keyClick(edits[i], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edits[i], typed[i]);
    }
    QCOMPARE((QStringList { form->edtc->text(), form->edtb->text(), form->edte->text() }), typed);

    ShowEventCounter shows(form.get());
    const auto setState = [&](Qt::WindowState state) {
        if (byThePlatform) {
            QWindowSystemInterface::handleWindowStateChanged(form->windowHandle(), state);
            QWindowSystemInterface::flushWindowSystemEvents();
        } else {
            form->setWindowState(state);
        }
    };
    setState(Qt::WindowMinimized);
    QVERIFY(form->isMinimized());
    setState(Qt::WindowNoState);
    QVERIFY(!form->isMinimized());

    // The restore did show the window again: had it loaded the range, the file's texts would show.
    QCOMPARE(shows.count, 1);
    QCOMPARE((QStringList { form->edtc->text(), form->edtb->text(), form->edte->text() }), typed);
    QVERIFY(m_boxes.isEmpty());
}

void TForm1Test::rangeQueryEndsInOneBox_data()
{
    QTest::addColumn<bool>("settingsFolderExists");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("fetchFails");
    QTest::addColumn<QString>("text"); // <cfg.ini> stands for the settings file's path
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("fetches");

    // An error out of Button1Click ends in the one error box; the range query enabled Button1 again.
    QTest::newRow("failed fetch") << true << QByteArray("[tag]\r\nc=2013SR0\r\nb=1\r\ne=3\r\n") << true
                                  << "Socket Error # 10061\r\nConnection refused." << int(QMessageBox::Critical) << 1;
    QTest::newRow("start above end is a plain message") << true << QByteArray("[tag]\r\nc=2013SR0\r\nb=9\r\ne=3\r\n")
                                                        << false << "开始不能大于结束" << int(QMessageBox::NoIcon) << 0;
    // The store fails before the query starts: the error box names the settings file, with the "."
    // the box adds after a letter, and Button1 was never disabled.
    QTest::newRow("unwritable settings stop the range query")
        << false << QByteArray() << false << "Unable to write to <cfg.ini>." << int(QMessageBox::Critical) << 0;
}

// A range query that ends early ends in one box, titled with the application title and with one
// OK button, and leaves Button1 enabled.
void TForm1Test::rangeQueryEndsInOneBox()
{
    QFETCH(bool, settingsFolderExists);
    QFETCH(QByteArray, settings);
    QFETCH(bool, fetchFails);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(int, fetches);

    const QString configPath = settingsFolderExists ? ConfigFile() : m_dir->filePath(QStringLiteral("missing/cfg.ini"));
    if (settingsFolderExists)
        QVERIFY(TestFiles::Write(configPath, settings));
    if (fetchFails)
        m_pages.failure = SocketError(WinSock::ConnectionRefused, QStringLiteral("Connection refused"));
    const auto form = StartForm(configPath);
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    QCOMPARE(m_pages.addresses.size(), fetches);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text, text.replace(QStringLiteral("<cfg.ini>"), configPath));
    QCOMPARE(m_boxes.first().title, ApplicationTitle());
    QCOMPARE(int(m_boxes.first().icon), icon);
    QCOMPARE(m_boxes.first().buttons, QStringList { "OK" });
    QVERIFY(form->Button1->isEnabled());
}

// The export asks through the window's question box and SaveDialog1, which keeps the chosen path
// when the next choice is cancelled.
void TForm1Test::rangeQueryListsAndSavesThroughTheWindowDialogs()
{
    QVERIFY(TestFiles::Write(ConfigFile(), "[tag]\r\nc=2013SR0\r\nb=60565\r\ne=60566\r\n"));
    m_pages.page = NumberPage(QStringLiteral("北京某公司"));
    const QString exportFile = m_dir->filePath(QStringLiteral("result.txt"));
    const auto form = StartForm();

    form->saveQuestion().setNextAnswer(true);
    form->SaveDialog1.setNextFileName(exportFile);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    QCOMPARE(form->ListBox1->count(), 2);
    QCOMPARE(form->ListBox1->item(1)->text(), QStringLiteral("北京某公司"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("StatusBar1Panel"))->text(), QStringLiteral("查询完成"));
    QCOMPARE(TestFiles::Contents(exportFile), Gbk(QStringLiteral("北京某公司\r\n北京某公司\r\n")));
    QCOMPARE(form->SaveDialog1.fileName(), exportFile);

    form->saveQuestion().setNextAnswer(true);
    form->SaveDialog1.setNextFileName(std::nullopt);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->ListBox1->count(), 4);
    QCOMPARE(form->SaveDialog1.fileName(), exportFile);
    QVERIFY(form->NoLst.isEmpty());
}

void TForm1Test::appendingKeepsSelectionAndScrollPosition()
{
    const auto form = StartForm();
    for (int i = 0; i < 60; ++i)
        form->AppendListLine(QStringLiteral("行 %1").arg(i));
    form->RepaintListBox();
    form->ListBox1->setCurrentRow(40);
    form->ListBox1->verticalScrollBar()->setValue(20);

    form->AppendListLine(QStringLiteral("最后"));
    form->RepaintListBox();
    QCOMPARE(form->ListBox1->count(), 61);
    QCOMPARE(form->ListBox1->item(60)->text(), QStringLiteral("最后"));
    QCOMPARE(form->ListBox1->currentRow(), 40);
    QCOMPARE(form->ListBox1->selectedItems().size(), 1);
    QCOMPARE(form->ListBox1->verticalScrollBar()->value(), 20);
    QVERIFY(form->ListBox1->verticalScrollBar()->maximum() > 20);
}

void TForm1Test::whileTheRangeQueryWaits_data()
{
    QTest::addColumn<QString>("during");
    QTest::addColumn<QString>("after");

    QTest::newRow("Button2 clicked with the mouse") << "click Button2"
                                                    << "holder query";
    QTest::newRow("清空 clicked with the mouse") << "click Button4"
                                                 << "list emptied";
    QTest::newRow("a digit typed into edtb") << "type into edtb"
                                             << "edtb typed into";
    QTest::newRow("Button2 clicked by a queued call") << "queued click Button2"
                                                      << "holder query";
    QTest::newRow("清空 pressed by a screen reader") << "press Button4"
                                                     << "list emptied";
    QTest::newRow("the desktop minimises and restores the window") << "minimise and restore"
                                                                   << "";
    QTest::newRow("text dropped onto edtb") << "drop onto edtb"
                                            << "";
}

// While the range query waits for a page or pauses, the window takes the desktop's messages but
// runs no handler and changes no field: the query lists both pages from the start it read first.
// Input and clicks that came meanwhile are handled after it.
void TForm1Test::whileTheRangeQueryWaits()
{
    QFETCH(QString, during);
    QFETCH(QString, after);

    QVERIFY(TestFiles::Write(ConfigFile(), "[tag]\r\nc=2013SR0\r\nb=1\r\ne=2\r\n"));
    m_pages.page = NumberPage(QStringLiteral("上海某公司"));
    // Time for the desktop's messages and for timers while the query waits.
    m_pause = [] { QThread::msleep(300); };
    const auto form = StartForm();
    ShowEventCounter shows(form.get());
    int showsBeforeTheSecondPage = -1;
    m_pages.duringFetch = [&] {
        if (m_pages.addresses.size() == 2)
            showsBeforeTheSecondPage = shows.count;
        if (m_pages.addresses.size() != 1)
            return;
        // Were the range loaded again meanwhile, the second page would be another number.
        QVERIFY(TestFiles::Write(ConfigFile(), "[tag]\r\nc=2014SR9\r\nb=500\r\ne=600\r\n"));
        QWindow *window = form->windowHandle();
        if (during == QLatin1String("click Button2"))
            QueueClick(*form, *form->Button2);
        else if (during == QLatin1String("click Button4"))
            QueueClick(*form, *form->Button4);
        else if (during == QLatin1String("type into edtb")) {
            QueueClick(*form, *form->edtb);
            QueueKey(*form, Qt::Key_7, QStringLiteral("7"));
        } else if (during == QLatin1String("queued click Button2"))
            QMetaObject::invokeMethod(form->Button2, &QAbstractButton::click, Qt::QueuedConnection);
        else if (during == QLatin1String("press Button4"))
            QAccessible::queryAccessibleInterface(form->Button4)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        else if (during == QLatin1String("minimise and restore")) {
            QWindowSystemInterface::handleWindowStateChanged(window, Qt::WindowMinimized);
            QWindowSystemInterface::handleWindowStateChanged(window, Qt::WindowNoState, Qt::WindowMinimized);
        } else if (during == QLatin1String("drop onto edtb"))
            DropText(*form->edtb, QStringLiteral("7"));
    };

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(m_pages.addresses.size(), 2);
    QVERIFY2(m_pages.addresses.at(1).contains(QStringLiteral("sql_regnum=2013SR0000002&")),
        qPrintable(m_pages.addresses.at(1)));
    QCOMPARE(form->ListBox1->count(), 2);
    QCOMPARE((QStringList { form->edtc->text(), form->edtb->text(), form->edte->text() }),
        (QStringList { "2013SR0", "1", "2" }));
    QVERIFY(form->Button1->isEnabled());
    if (during == QLatin1String("minimise and restore"))
        QCOMPARE(showsBeforeTheSecondPage, 1);

    if (after == QLatin1String("holder query")) {
        QTRY_COMPARE(m_pages.addresses.size(), 3);
        QVERIFY(m_pages.addresses.at(2).contains(QStringLiteral("sql_regnum=&sql_author=")));
    } else if (after == QLatin1String("list emptied")) {
        QTRY_COMPARE(form->ListBox1->count(), 0);
    } else if (after == QLatin1String("edtb typed into")) {
        QTRY_COMPARE(form->edtb->text(), QStringLiteral("17"));
    }
    QVERIFY(m_boxes.isEmpty());
}

QTEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
