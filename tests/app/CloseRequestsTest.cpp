#include "app/CloseRequests.h"

#include "WindowPages.h"
#include "app/PushButton.h"
#include "app/TForm1.h"
#include "base/CodePage.h"
#include "register/transport/SocketErrors.h"
#include "support/TestFiles.h"
#include "support/WinSockNumbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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

// When the next modal box opens: runs the step with it, then presses the box's button.
void WithNextBox(QMessageBox::StandardButton answer, const std::function<void()> &step)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, step] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        step();
        QAbstractButton *button = box->button(answer);
        (button ? button : box->buttons().constFirst())->click();
    });
    poll->start(10);
}
} // namespace

class CloseRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void requestWhileIdleClosesAtOnce();
    void requestDuringAQueryClosesAfterIt_data();
    void requestDuringAQueryClosesAfterIt();

private:
    std::unique_ptr<TForm1> StartForm(const QByteArray &settings);

    QTemporaryDir m_dir;
    WindowPages m_pages;
};

std::unique_ptr<TForm1> CloseRequestsTest::StartForm(const QByteArray &settings)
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
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("The window was not exposed");
    return form;
}

void CloseRequestsTest::requestWhileIdleClosesAtOnce()
{
    const auto form = StartForm("[tag]\r\n");
    form->NoLst = QStringList { "北京甲" };
    RequestClose(*form);
    QVERIFY(!form->isVisible());
    QVERIFY(form->NoLst.isEmpty());
}

void CloseRequestsTest::requestDuringAQueryClosesAfterIt_data()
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
void CloseRequestsTest::requestDuringAQueryClosesAfterIt()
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
        WithNextBox(QMessageBox::No, request);

    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(visibleAfterRequest, QList<bool> { true });
    QCOMPARE(m_pages.addresses.size(), fails ? 1 : 3);
    QVERIFY(!form->isVisible());
    QVERIFY(form->NoLst.isEmpty());
    QVERIFY(form->Button1->isEnabled());
}

QTEST_MAIN(CloseRequestsTest)
#include "CloseRequestsTest.moc"
