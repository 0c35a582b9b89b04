#include "app/SaveDialog.h"

#include "app/boxes/ErrorHandler.h"
#include "base/CodePage.h"
#include "store/ResultExport.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The window's side of an export, as TForm1 gives it: Yes to the question, then the save dialog.
class DialogOwner : public ExportOwner
{
public:
    explicit DialogOwner(SaveDialog &dialog)
        : m_dialog(dialog)
    {
    }

    bool AskYesNo(const QString & /*text*/, const QString & /*caption*/) override { return true; }
    std::optional<QString> ExecuteSaveDialog() override { return m_dialog.execute(nullptr); }

private:
    SaveDialog &m_dialog;
};

} // namespace

class SaveDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void deviceNameRefused_data();
    void deviceNameRefused();
};

void SaveDialogTest::deviceNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownName");

    QTest::newRow("with the default suffix") << "CON.txt"
                                             << "CON.txt";
    QTest::newRow("without an extension") << "nul"
                                          << "nul";
    QTest::newRow("numbered port, trailing dot") << "COM1."
                                                 << "COM1.";
    QTest::newRow("blank before the extension") << "lpt2 .log"
                                                << "lpt2 .log";
}

// Refused on every platform, before any file is made: a file saved on Linux may be meant for a
// Windows share. The last good choice stays the one offered again.
void SaveDialogTest::deviceNameRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, shownName);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SaveDialog dialog;
    DialogOwner owner(dialog);
    const QString earlier = folder.filePath("CONSOLE.txt");
    dialog.setNextFileName(earlier);
    ExportLines({ "2013SR0060565" }, owner, CodePage::Gbk);
    QCOMPARE(TestFiles::Contents(earlier), QByteArray("2013SR0060565\r\n"));

    dialog.setNextFileName(folder.filePath(name));
    QString boxText;
    try {
        ExportLines({ "2013SR0060569" }, owner, CodePage::Gbk);
    } catch (const std::exception &error) {
        boxText = ErrorBoxText(error);
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
        QStringList { "CONSOLE.txt" });
    QCOMPARE(boxText, QStringLiteral("“%1”是 Windows 的设备名,不能用作文件名.").arg(shownName));
    QCOMPARE(TestFiles::Contents(earlier), QByteArray("2013SR0060565\r\n"));
    QCOMPARE(dialog.fileName(), earlier);
}

QTEST_MAIN(SaveDialogTest)
#include "SaveDialogTest.moc"
