// The fixed values 更新 follows: added by follow's rules, edited in their dialog by mouse and by
// keyboard, kept with the register's settings for the next window.
#include "localregister/FollowedValues.h"

#include "WindowFolder.h"
#include "base/TallimarError.h"
#include "localregister/FollowedValuesDialog.h"
#include "localregister/ScanPanel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class FollowedValuesTest : public QObject
{
    Q_OBJECT

private slots:
    // A fixed value is taken as typed, as tallimar-cli takes FIXED; the first run's number by the
    // rule of --from; an empty value, one followed already and a bad number are refused, the list
    // left as it was.
    void valuesAreAddedByFollowsRules_data()
    {
        QTest::addColumn<QString>("fixedValue");
        QTest::addColumn<QString>("firstRun");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("added");
        QTest::newRow("a value alone") << "2014SR0"
                                       << ""
                                       << "" << -1;
        QTest::newRow("a value with its first run") << "2014SR0"
                                                    << "999999"
                                                    << "" << 999999;
        QTest::newRow("empty") << ""
                               << ""
                               << "Give the fixed value to follow" << -1;
        QTest::newRow("followed already") << "2013SR0"
                                          << "5"
                                          << "2013SR0 is followed already." << -1;
        QTest::newRow("a number past 999999") << "2014SR0"
                                              << "1000000"
                                              << "from 0 to 999999, not '1000000'" << -1;
        QTest::newRow("a negative number") << "2014SR0"
                                           << "-1"
                                           << "not '-1'" << -1;
        QTest::newRow("no number") << "2014SR0"
                                   << "one"
                                   << "not 'one'" << -1;
    }
    void valuesAreAddedByFollowsRules()
    {
        QFETCH(QString, fixedValue);
        QFETCH(QString, firstRun);
        QFETCH(QString, refusal);
        QFETCH(int, added);
        const std::vector<FollowedValue> before { { QStringLiteral("2013SR0"), std::nullopt } };
        std::vector<FollowedValue> values = before;
        try {
            AddFollowedValue(values, fixedValue, firstRun);
            QVERIFY2(refusal.isEmpty(), "not refused");
        } catch (const TallimarError &error) {
            QVERIFY2(!refusal.isEmpty() && error.Message().contains(refusal), qPrintable(error.Message()));
            QCOMPARE(values, before);
            return;
        }
        QCOMPARE(values.size(), size_t(2));
        QCOMPARE(values[1].fixedValue, fixedValue);
        QCOMPARE(values[1].firstRun, added >= 0 ? std::optional<qint32>(added) : std::nullopt);
    }

    // Typed and added with Enter, one refused with its reason in the dialog, one removed, the list
    // accepted: the next window's settings hold it and its dialog shows it; a cancelled dialog
    // keeps nothing.
    void dialogEditsTheListTheNextWindowFollows()
    {
        WindowFolder folder;
        {
            LocalRegisterWindow window(folder.Setup());
            FollowedValuesDialog *dialog = OpenDialog(window);
            QVERIFY(dialog);
            auto *fixedValue = dialog->findChild<QLineEdit *>(QStringLiteral("FollowedFixedValue"));
            auto *firstRun = dialog->findChild<QLineEdit *>(QStringLiteral("FollowedFirstRun"));
            fixedValue->setText(QStringLiteral("2013SR0"));
            firstRun->setText(QStringLiteral("60560"));
            QTest::keyClick(firstRun, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            fixedValue->setText(QStringLiteral("2013SR0"));
            dialog->findChild<QPushButton *>(QStringLiteral("FollowedAddButton"))->click();
            QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("FollowedValueProblem"))
                        ->text()
                        .contains(QStringLiteral("followed already")));
            fixedValue->setText(QStringLiteral("2014SR0"));
            firstRun->clear();
            QTest::keyClick(fixedValue, Qt::Key_Enter);
            fixedValue->setText(QStringLiteral("2015SR0"));
            QTest::keyClick(fixedValue, Qt::Key_Return);
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("FollowedValuesList"));
            QCOMPARE(list->count(), 3);
            list->setCurrentRow(1);
            dialog->findChild<QPushButton *>(QStringLiteral("FollowedRemoveButton"))->click();
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            QTRY_VERIFY(!window.findChild<FollowedValuesDialog *>());
        }
        const std::vector<FollowedValue> kept { { QStringLiteral("2013SR0"), 60560 },
            { QStringLiteral("2015SR0"), {} } };
        QCOMPARE(WindowSettings(folder.Setup().settingsPath).FollowedValues(), kept);

        LocalRegisterWindow window(folder.Setup());
        FollowedValuesDialog *dialog = OpenDialog(window);
        QVERIFY(dialog);
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("FollowedValuesList"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), FollowedValueText(kept[0]));
        dialog->findChild<QLineEdit *>(QStringLiteral("FollowedFixedValue"))->setText(QStringLiteral("2016SR0"));
        dialog->findChild<QPushButton *>(QStringLiteral("FollowedAddButton"))->click();
        QCOMPARE(list->count(), 3);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!window.findChild<FollowedValuesDialog *>());
        QCOMPARE(WindowSettings(folder.Setup().settingsPath).FollowedValues(), kept);
    }

    // With no value followed, 更新 opens the list rather than running nothing.
    void keepUpWithNothingFollowedOpensTheList()
    {
        WindowFolder folder;
        LocalRegisterWindow window(folder.Setup());
        window.findChild<QPushButton *>(QStringLiteral("KeepUpButton"))->click();
        QVERIFY(window.findChild<FollowedValuesDialog *>());
        QVERIFY(!window.findChild<ScanPanel *>()->Running());
    }

private:
    static FollowedValuesDialog *OpenDialog(LocalRegisterWindow &window)
    {
        window.findChild<QPushButton *>(QStringLiteral("FollowedValuesButton"))->click();
        return window.findChild<FollowedValuesDialog *>();
    }
};

QTEST_MAIN(FollowedValuesTest)
#include "FollowedValuesTest.moc"
