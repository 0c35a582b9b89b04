// The boxes and the save dialog under a Chinese locale (the test runs with LANG=zh_CN.UTF-8): the
// platform's buttons and the dialog read as Qt's installed translation has them, the program's
// own texts stay as they are.
#include "base/QtTranslations.h"

#include "app/boxes/ErrorHandler.h"
#include "app/boxes/MessageBoxes.h"
#include "app/SaveDialog.h"
#include "app/StyleRegistry.h"
#include "base/TallimarError.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <functional>

using BoxOpener = std::function<void()>;
Q_DECLARE_METATYPE(BoxOpener)

namespace
{
// Runs open, which shows one modal window, and hands that window to look before closing it with
// the Escape key.
void WhileModal(const BoxOpener &open, const std::function<void(QWidget *modal)> &look)
{
    bool looked = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            QWidget *const modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            look(modal);
            looked = true;
            QTest::keyClick(modal, Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    open();
    QVERIFY2(looked, "no modal window was shown");
}

QStringList ButtonTexts(QWidget *box)
{
    QStringList texts;
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        for (const QAbstractButton *button : message->buttons())
            texts << button->text();
    }
    texts.sort();
    return texts;
}
} // namespace

class QtTranslationsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boxButtons_data();
    void boxButtons();
    void saveDialog();

private:
    // Qt's catalogue for the locale, read apart from the one the program installs.
    QString Installed(const char *context, const char *source) const { return m_installed.translate(context, source); }

    QTranslator m_installed;
};

void QtTranslationsTest::initTestCase()
{
    QCOMPARE(QLocale::system().name(), QStringLiteral("zh_CN"));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(m_installed.load(QStringLiteral("qtbase_zh_CN"), folder), qPrintable("no qtbase_zh_CN.qm in " + folder));
    // Without a Chinese text for these the test could not tell a translated box from an English one.
    for (const char *source : { "&Yes", "&No", "OK" })
        QVERIFY2(!Installed("QPlatformTheme", source).isEmpty(), source);
    InstallQtTranslations(*qApp);
}

void QtTranslationsTest::boxButtons_data()
{
    QTest::addColumn<BoxOpener>("open");
    QTest::addColumn<QStringList>("buttons");

    QStringList yesNo { Installed("QPlatformTheme", "&Yes"), Installed("QPlatformTheme", "&No") };
    yesNo.sort();
    QTest::newRow("SaveQuestion") << BoxOpener([] {
        QuestionBox question;
        QVERIFY(!question.ask(nullptr, QStringLiteral("查询完成,保存查询数据吗"), QStringLiteral("提示")));
    }) << yesNo;
    QTest::newRow("ErrorBox") << BoxOpener([] { RunHandler([] { throw TallimarError(QStringLiteral("Bad value")); }); })
                              << QStringList { Installed("QPlatformTheme", "OK") };
    // The program gives these buttons their texts.
    QTest::newRow("PlainMessage") << BoxOpener([] { ShowPlainMessage(QStringLiteral("开始不能大于结束")); })
                                  << QStringList { "OK" };
    QTest::newRow("MissingStyle") << BoxOpener([] { TrySetStyle(QStringLiteral("Missing"), true); })
                                  << QStringList { "&Close" };
}

void QtTranslationsTest::boxButtons()
{
    QFETCH(BoxOpener, open);
    QFETCH(QStringList, buttons);
    QStringList shown;
    WhileModal(open, [&](QWidget *box) { shown = ButtonTexts(box); });
    QCOMPARE(shown, buttons);
}

void QtTranslationsTest::saveDialog()
{
    SaveDialog dialog;
    QString title;
    QString accept;
    WhileModal([&] { QVERIFY(!dialog.execute(nullptr)); },
        [&](QWidget *modal) {
            auto *chooser = qobject_cast<QFileDialog *>(modal);
            QVERIFY(chooser);
            title = chooser->windowTitle();
            accept = chooser->labelText(QFileDialog::Accept);
        });
    QCOMPARE(title, Installed("QFileDialog", "Save As"));
    QCOMPARE(accept, Installed("QFileDialog", "&Save"));
    QVERIFY(!title.isEmpty() && !accept.isEmpty());
}

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
