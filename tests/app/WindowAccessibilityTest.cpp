#include "app/WindowAccessibility.h"

#include "WindowPages.h"
#include "app/PushButton.h"
#include "app/StatusBar.h"
#include "app/TForm1.h"

#include <QAccessible>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace
{
// The objects that the accessibility events of the running test were raised for, and the busy
// state changes told.
QList<QObject *> g_eventObjects;
QList<QObject *> g_busyChanges;

void RecordEvent(QAccessibleEvent *event)
{
    g_eventObjects << event->object();
    if (event->type() == QAccessible::StateChanged
        && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().busy)
        g_busyChanges << event->object();
}
} // namespace

class WindowAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void rolesAndNames_data();
    void rolesAndNames();
    void statusBarNameFollowsItsTextUnannounced();
    void windowIsBusyWhileAQueryHoldsIt();

private:
    QTemporaryDir m_dir;
    WindowPages m_pages;
    std::unique_ptr<TForm1> m_form;
};

// As while a screen reader listens: the events go to the test instead of a bridge.
void WindowAccessibilityTest::initTestCase()
{
    QAccessible::installUpdateHandler(RecordEvent);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void WindowAccessibilityTest::init()
{
    TForm1Options options;
    options.configPath = m_dir.filePath(QStringLiteral("cfg.ini"));
    options.codePage = 936;
    options.pauseAfterPage = [] {};
    options.openFile = [](const QUrl &) {};
    m_pages = WindowPages();
    options.pages = &m_pages;
    m_form = std::make_unique<TForm1>(options);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    g_eventObjects.clear();
    g_busyChanges.clear();
}

void WindowAccessibilityTest::cleanupTestCase()
{
    m_form.reset();
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}

void WindowAccessibilityTest::rolesAndNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("the window, by its title") << "Form1" << int(QAccessible::Window) << "Tallimar";
    QTest::newRow("the result list") << "ListBox1" << int(QAccessible::List) << "查询结果";
    QTest::newRow("the status bar, by its text") << "StatusBar1" << int(QAccessible::StatusBar) << "查询第 3 条";
    QTest::newRow("a button, as before") << "Button1" << int(QAccessible::Button) << "登记号查询";
    QTest::newRow("the size grip") << "StatusBar1Grip" << int(QAccessible::Grip) << "调整窗口大小";
}

void WindowAccessibilityTest::rolesAndNames()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);

    m_form->SetStatusText(QStringLiteral("查询第 3 条"));
    QObject *object = control == m_form->objectName() ? m_form.get() : m_form->findChild<QWidget *>(control);
    QVERIFY(object);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY(accessible->parent());
}

// A screen reader that asks the status bar reads the page in progress; the bar raises no event of
// its own for a new page.
void WindowAccessibilityTest::statusBarNameFollowsItsTextUnannounced()
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_form->StatusBar1);
    QVERIFY(bar);
    for (const QString &text :
        { QStringLiteral("查询第 1 条"), QStringLiteral("查询第 2 条"), QStringLiteral("查询完成") }) {
        m_form->SetStatusText(text);
        m_form->RepaintStatusBar();
        QCOMPARE(bar->text(QAccessible::Name), text);
    }
    QVERIFY(!g_eventObjects.contains(m_form->StatusBar1));
    // Nor does the panel inside, whose text is the bar's name; the bar shows the size grip only.
    auto *panel = m_form->StatusBar1->findChild<QLabel *>(QStringLiteral("StatusBar1Panel"));
    QVERIFY(panel);
    QVERIFY(!g_eventObjects.contains(panel));
    QCOMPARE(bar->childCount(), 1);
    QCOMPARE(int(bar->child(0)->role()), int(QAccessible::Grip));
    QCOMPARE(bar->indexOfChild(bar->child(0)), 0);
}

// The window is busy for assistive technology from the click that starts a query to its end, and
// says so when it becomes busy and idle again.
void WindowAccessibilityTest::windowIsBusyWhileAQueryHoldsIt()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form.get());
    QVERIFY(window);
    QVERIFY(!window->state().busy);
    QList<bool> busyDuringFetch;
    m_pages.page = NumberPage(QStringLiteral("上海某公司"));
    m_pages.duringFetch = [&] { busyDuringFetch << window->state().busy; };
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);

    QCOMPARE(busyDuringFetch, QList<bool> { true });
    QVERIFY(!window->state().busy);
    QCOMPARE(g_busyChanges, (QList<QObject *> { m_form.get(), m_form.get() }));
}

QTEST_MAIN(WindowAccessibilityTest)
#include "WindowAccessibilityTest.moc"
