#include "app/HeldInput.h"

#include "WindowInput.h"
#include "WindowPages.h"
#include "app/LabeledEdit.h"
#include "app/ListBox.h"
#include "app/PushButton.h"
#include "app/TForm1.h"
#include "base/CodePage.h"
#include "register/transport/SocketErrors.h"
#include "support/TestFiles.h"
#include "support/WinSockNumbers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

namespace
{
// What the close button, Alt+F4 or the taskbar ask of the window system, queued as the platform
// queues it and handled at once.
void RequestClose(QWidget &window)
{
    QWindowSystemInterface::handleCloseEvent(window.windowHandle());
    QWindowSystemInterface::flushWindowSystemEvents();
}

// When the next modal box opens: runs the step with it, then presses the box's button. Ends with the
// window when no box opens.
void WithNextBox(QWidget &window, QMessageBox::StandardButton answer, const std::function<void(QMessageBox *)> &step)
{
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, step] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        step(box);
        QAbstractButton *button = box->button(answer);
        (button ? button : box->buttons().constFirst())->click();
    });
    poll->start(10);
}
QAccessibleInterface *Accessible(QObject *control)
{
    return QAccessible::queryAccessibleInterface(control);
}

// A screen reader's press (AT-SPI DoAction, UI Automation's Invoke): the button clicks a moment
// later, from a timer; returns once it has.
bool PressAndWaitForTheClick(QAbstractButton &button)
{
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    Accessible(&button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return clicked.count() > 0 || clicked.wait();
}

QStringList RangeTexts(const TForm1 &form)
{
    return { form.edtc->text(), form.edtb->text(), form.edte->text() };
}
} // namespace

class HeldInputTest : public QObject
{
    Q_OBJECT

private slots:
    void requestWhileIdleClosesAtOnce();
    void requestDuringAQueryClosesAfterIt_data();
    void requestDuringAQueryClosesAfterIt();
    void screenReaderWritesAndFocusWaitForTheQuery_data();
    void screenReaderWritesAndFocusWaitForTheQuery();
    void screenReaderPressWaitsForTheWholeHandler_data();
    void screenReaderPressWaitsForTheWholeHandler();
    void inputDuringAQueryIsHandledAfterItInOrder_data();
    void inputDuringAQueryIsHandledAfterItInOrder();
    void closeAndPressesKeepTheirOrder_data();
    void closeAndPressesKeepTheirOrder();
    // Last: without the hold, the application's quit would end every later event loop at once.
    void quitDuringAWaitClosesAfterTheSaveOffer();

private:
    std::unique_ptr<TForm1> StartForm(const QByteArray &settings);

    QTemporaryDir m_dir;
    WindowPages m_pages;
};

std::unique_ptr<TForm1> HeldInputTest::StartForm(const QByteArray &settings)
{
    const QString configPath = m_dir.filePath(QStringLiteral("cfg.ini"));
    if (!TestFiles::Write(configPath, settings))
        qFatal("Cannot write the settings file");

    m_pages = WindowPages();
    TForm1Options options;
    options.configPath = configPath;
    options.codePage = CodePage::Gbk;
    options.pages = &m_pages;
    options.pauseAfterPage = [] {};
    options.openFile = [](const QUrl &) {};
    auto form = std::make_unique<TForm1>(options);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("The window did not become active");
    return form;
}

void HeldInputTest::requestWhileIdleClosesAtOnce()
{
    const auto form = StartForm("[tag]\r\n");
    form->NoLst = QStringList { "北京甲" };
    RequestClose(*form);
    QVERIFY(!form->isVisible());
    QVERIFY(form->NoLst.isEmpty());
}

void HeldInputTest::requestDuringAQueryClosesAfterIt_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("thirdCell");
    QTest::addColumn<bool>("fails");

    QTest::newRow("during a fetch") << "fetch"
                                    << "上海某公司" << false;
    QTest::newRow("while the save question is open") << "box"
                                                     << "北京某公司" << false;
    QTest::newRow("while the error box is open") << "box"
                                                 << "北京某公司" << true;
}

// The query, with its question or its error box, runs to its end; then the window closes, and
// FormClose empties NoLst.
void HeldInputTest::requestDuringAQueryClosesAfterIt()
{
    QFETCH(QString, moment);
    QFETCH(QString, thirdCell);
    QFETCH(bool, fails);

    const auto form = StartForm("[tag]\r\nc=2013SR0\r\nb=1\r\ne=3\r\n");
    m_pages.page = NumberPage(thirdCell);
    if (fails)
        m_pages.failure = SocketError(WinSock::ConnectionReset, QStringLiteral("Connection reset by peer."));
    QList<bool> visibleAfterRequest;
    const auto request = [&] {
        RequestClose(*form);
        visibleAfterRequest << form->isVisible();
    };
    if (moment == QLatin1String("fetch"))
        m_pages.duringFetch = [&] {
            if (m_pages.addresses.size() == 1)
                request();
        };
    else
        WithNextBox(*form, QMessageBox::No, [&](QMessageBox *) { request(); });

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(visibleAfterRequest, QList<bool> { true });
    QCOMPARE(m_pages.addresses.size(), fails ? 1 : 3);
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(form->NoLst.isEmpty());
    QVERIFY(form->Button1->isEnabled());
}

void HeldInputTest::screenReaderWritesAndFocusWaitForTheQuery_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("rangeAfter");

    const QStringList unchanged { "2013SR0", "1", "3" };
    QTest::newRow("SetTextContents of edtb during a fetch")
        << "fetch"
        << "replace edtb" << QStringList { "2013SR0", "70000", "3" };
    QTest::newRow("value of edtc set during a fetch") << "fetch"
                                                      << "value edtc" << QStringList { "2014SR9", "1", "3" };
    QTest::newRow("SetTextContents of edtb while the save question is open")
        << "box"
        << "replace edtb" << QStringList { "2013SR0", "70000", "3" };
    QTest::newRow("GrabFocus into edtb during a fetch") << "fetch"
                                                        << "focus edtb" << unchanged;
    QTest::newRow("GrabFocus into edtb while the save question is open") << "box"
                                                                         << "focus edtb" << unchanged;
}

// A screen reader writes a field or moves the focus into it while the range query holds the window:
// every page is the range the query accepted, the field shows it until the query has ended, and then
// takes the write or the focus.
void HeldInputTest::screenReaderWritesAndFocusWaitForTheQuery()
{
    QFETCH(QString, moment);
    QFETCH(QString, action);
    QFETCH(QStringList, rangeAfter);

    const auto form = StartForm("[tag]\r\nc=2013SR0\r\nb=1\r\ne=3\r\n");
    m_pages.page = NumberPage(QStringLiteral("北京某公司"));
    form->Button1->setFocus();
    const auto act = [&] {
        if (action == QLatin1String("replace edtb"))
            Accessible(form->edtb)->editableTextInterface()->replaceText(0, 1, QStringLiteral("70000"));
        else if (action == QLatin1String("value edtc"))
            Accessible(form->edtc)->setText(QAccessible::Value, QStringLiteral("2014SR9"));
        else
            Accessible(form->edtb)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    };
    QList<QStringList> rangeWhileHeld;
    QList<QWidget *> focusWhileHeld;
    const auto look = [&] {
        rangeWhileHeld << RangeTexts(*form);
        focusWhileHeld << form->focusWidget();
    };
    m_pages.duringFetch = [&] {
        if (moment == QLatin1String("fetch") && m_pages.addresses.size() == 1)
            act();
        look();
    };
    WithNextBox(*form, QMessageBox::No, [&](QMessageBox *) {
        if (moment == QLatin1String("box")) {
            act();
            rangeWhileHeld << RangeTexts(*form);
        }
    });

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const QString base = QStringLiteral("sql_regnum=2013SR000000%1&");
    QCOMPARE(m_pages.addresses.size(), 3);
    for (int page = 1; page <= 3; ++page)
        QVERIFY2(m_pages.addresses.at(page - 1).contains(base.arg(page)), qPrintable(m_pages.addresses.at(page - 1)));
    for (const QStringList &range : std::as_const(rangeWhileHeld))
        QCOMPARE(range, (QStringList { "2013SR0", "1", "3" }));
    QVERIFY(!focusWhileHeld.contains(form->edtb));
    // Button1 takes the focus back as the query ends; the screen reader's move comes after.
    QCOMPARE(form->focusWidget(), form->Button1);
    QTRY_COMPARE(RangeTexts(*form), rangeAfter);
    if (action == QLatin1String("focus edtb"))
        QTRY_COMPARE(form->focusWidget(), form->edtb);
    QVERIFY(TestFiles::Contents(m_dir.filePath(QStringLiteral("cfg.ini"))).contains("b=1\r\n"));
}

void HeldInputTest::screenReaderPressWaitsForTheWholeHandler_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("fails");

    QTest::newRow("著作权人查询 pressed while the save question is open") << "Button2" << false;
    QTest::newRow("清空 pressed while the save question is open") << "Button4" << false;
    QTest::newRow("著作权人查询 pressed while the error box is open") << "Button2" << true;
}

// The query's boxes block mouse and keys, but not a screen reader's press: the press waits until
// the handler, its box included, has ended, and is carried out after.
void HeldInputTest::screenReaderPressWaitsForTheWholeHandler()
{
    QFETCH(QString, button);
    QFETCH(bool, fails);

    const auto form = StartForm("[tag]\r\nc=2013SR0\r\nb=1\r\ne=3\r\n");
    m_pages.page = NumberPage(QStringLiteral("北京某公司"));
    if (fails)
        m_pages.failure = SocketError(WinSock::ConnectionReset, QStringLiteral("Connection reset by peer."));
    const qsizetype rangeFetches = fails ? 1 : 3;
    auto *pressed = form->findChild<QAbstractButton *>(button);
    QVERIFY(pressed);
    QList<qsizetype> fetchesWhileOpen;
    QList<int> linesWhileOpen;
    QList<bool> boxStillOpen;
    WithNextBox(*form, QMessageBox::No, [&](QMessageBox *box) {
        // The holder query that the press runs afterwards reads its page.
        m_pages.failure.reset();
        QVERIFY(PressAndWaitForTheClick(*pressed));
        fetchesWhileOpen << m_pages.addresses.size();
        linesWhileOpen << form->ListBox1->count();
        boxStillOpen << (QApplication::activeModalWidget() == box);
    });

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(fetchesWhileOpen, QList<qsizetype> { rangeFetches });
    QCOMPARE(linesWhileOpen, QList<int> { int(rangeFetches - (fails ? 1 : 0)) });
    QCOMPARE(boxStillOpen, QList<bool> { true });
    if (button == QLatin1String("Button2")) {
        QTRY_COMPARE(m_pages.addresses.size(), rangeFetches + 1);
        QVERIFY(m_pages.addresses.last().contains(QStringLiteral("sql_regnum=&sql_author=")));
    } else {
        QTRY_COMPARE(form->ListBox1->count(), 0);
        QCOMPARE(m_pages.addresses.size(), rangeFetches);
    }
    QVERIFY(form->Button1->isEnabled());
}

// Near the field's right edge, past its short text.
static QPointF PastTheText(const QWidget &field)
{
    return { field.width() - 4.0, field.height() / 2.0 };
}

void HeldInputTest::inputDuringAQueryIsHandledAfterItInOrder_data()
{
    QTest::addColumn<QString>("thirdCell");
    QTest::newRow("no save offer") << "上海某公司";
    QTest::newRow("after the save offer, a real question box") << "北京某公司";
}

// Clicks and keys given while the range query waits: none is taken during the query or its save
// question, and after it each is, in the order given, whether or not the query offered to save.
void HeldInputTest::inputDuringAQueryIsHandledAfterItInOrder()
{
    QFETCH(QString, thirdCell);

    const auto form = StartForm("[tag]\r\nc=2013SR0\r\nb=1\r\ne=3\r\n");
    m_pages.page = NumberPage(thirdCell);
    QList<QStringList> rangeWhileHeld;
    m_pages.duringFetch = [&] {
        if (m_pages.addresses.size() == 1) {
            QueueClick(*form, *form->edtb, PastTheText(*form->edtb));
            QueueKey(*form, Qt::Key_9, QStringLiteral("9"));
            QueueClick(*form, *form->edtc, PastTheText(*form->edtc));
            QueueKey(*form, Qt::Key_8, QStringLiteral("8"));
            QueueClick(*form, *form->Button4);
        }
        rangeWhileHeld << RangeTexts(*form);
    };
    int questions = 0;
    WithNextBox(*form, QMessageBox::No, [&](QMessageBox *) {
        ++questions;
        rangeWhileHeld << RangeTexts(*form);
        QCOMPARE(form->ListBox1->count(), 3);
    });

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(m_pages.addresses.size(), 3);
    QCOMPARE(questions, thirdCell.contains(QStringLiteral("北京")) ? 1 : 0);
    for (const QStringList &range : std::as_const(rangeWhileHeld))
        QCOMPARE(range, (QStringList { "2013SR0", "1", "3" }));
    QTRY_COMPARE(form->ListBox1->count(), 0);
    QCOMPARE(RangeTexts(*form), (QStringList { "2013SR08", "19", "3" }));
    QCOMPARE(form->focusWidget(), form->Button4);
}

void HeldInputTest::closeAndPressesKeepTheirOrder_data()
{
    QTest::addColumn<QStringList>("during");
    QTest::addColumn<bool>("holderQuery");

    QTest::newRow("close, then a screen reader's press") << QStringList { "close", "press" } << false;
    QTest::newRow("close, then a queued click") << QStringList { "close", "queued click" } << false;
    QTest::newRow("a screen reader's press, then close") << QStringList { "press", "close" } << true;
}

// A close and a press given during the range query are carried out after it in their order: the
// press before the close runs the holder query, the press after the close is not carried out.
void HeldInputTest::closeAndPressesKeepTheirOrder()
{
    QFETCH(QStringList, during);
    QFETCH(bool, holderQuery);

    const auto form = StartForm("[tag]\r\nc=2013SR0\r\nb=1\r\ne=3\r\n");
    m_pages.page = NumberPage(QStringLiteral("上海某公司"));
    QSignalSpy clicks(form->Button2, &QAbstractButton::clicked);
    m_pages.duringFetch = [&] {
        if (m_pages.addresses.size() != 1)
            return;
        for (const QString &step : during) {
            if (step == QLatin1String("close"))
                RequestClose(*form);
            else if (step == QLatin1String("press"))
                QVERIFY(PressAndWaitForTheClick(*form->Button2));
            else
                QMetaObject::invokeMethod(form->Button2, &QAbstractButton::click, Qt::QueuedConnection);
        }
        // The click is taken while the query waits.
        QVERIFY(clicks.count() == 1 || clicks.wait());
        QVERIFY(form->isVisible());
    };

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(m_pages.addresses.size(), 3);
    QTRY_VERIFY(!form->isVisible());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_pages.addresses.size(), holderQuery ? 4 : 3);
    if (holderQuery)
        QVERIFY(m_pages.addresses.last().contains(QStringLiteral("sql_regnum=&sql_author=")));
}

// The application asked to quit while the query waits (a platform's session end) closes the window
// as a close request does: after the rest of the query and its save question.
void HeldInputTest::quitDuringAWaitClosesAfterTheSaveOffer()
{
    const auto form = StartForm("[tag]\r\nc=2013SR0\r\nb=1\r\ne=3\r\n");
    m_pages.page = NumberPage(QStringLiteral("北京某公司"));
    m_pages.duringFetch = [&] {
        if (m_pages.addresses.size() != 1)
            return;
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    };
    QList<bool> visibleDuringQuestion;
    WithNextBox(*form, QMessageBox::No, [&](QMessageBox *) { visibleDuringQuestion << form->isVisible(); });

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(m_pages.addresses.size(), 3);
    QCOMPARE(visibleDuringQuestion, QList<bool> { true });
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(form->NoLst.isEmpty());
}

QTEST_MAIN(HeldInputTest)
#include "HeldInputTest.moc"
