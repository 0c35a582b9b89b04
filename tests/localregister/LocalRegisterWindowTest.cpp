// The window over a register that tallimar-cli recorded from the simulator: its searches are the
// command line's, its table reads pages as asked, the file rules hold, and what it remembers.
#include "localregister/LocalRegisterWindow.h"

#include "FilledRegister.h"
#include "WindowFolder.h"
#include "app/boxes/MessageBoxes.h"
#include "localregister/RegistrationChart.h"
#include "localregister/ResultTableModel.h"
#include "records/Sqlite.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>
#include <optional>
#include <sqlite3.h>

namespace
{

// The table is found by its object name, so the name is part of what the tests rely on. The model
// belongs to the window, and the pointer must not be used after the window has gone.
ResultTableModel *ModelOf(LocalRegisterWindow &window)
{
    return qobject_cast<ResultTableModel *>(
        window.findChild<QTableView *>(QStringLiteral("RegistrationTable"))->model());
}

// The numbers the table shows, every row read as the table reads it; nothing when the rows do not
// come.
std::optional<QStringList> ShownNumbers(LocalRegisterWindow &window)
{
    // Two waits are needed: first for the count, which is negative while a search runs, then for
    // each row, whose data is invalid until its page has been read. A wait that runs out gives
    // nullopt, which a caller can tell from an empty list, the answer of a search that matched
    // nothing.
    ResultTableModel *model = ModelOf(window);
    if (!QTest::qWaitFor([&] { return model->Count() >= 0; }))
        return std::nullopt;
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The cell is asked for again on each turn of the wait, just as a view would ask, and the
        // event loop runs in between so that the page can arrive.
        if (!QTest::qWaitFor([&] { return model->data(index).isValid(); }))
            return std::nullopt;
        numbers << model->data(index).toString();
    }
    return numbers;
}

// The output ends with a line break, so the split leaves an empty last part; it is passed over, as
// the parser would get no registration from it.
QStringList JsonLineNumbers(const QByteArray &lines)
{
    QStringList numbers;
    for (const QByteArray &line : lines.split('\n'))
        if (!line.isEmpty())
            numbers << ParseRegistrationJsonLine(line).number;
    return numbers;
}

// Each character of the text as a key the field takes, one after another as a person types them
// (QTest's own clicks take Latin-1 alone).
void TypeInto(QWidget *field, const QString &text)
{
    // sendEvent delivers each key before it returns, so the field has changed its text, and told
    // its listeners, before the next character goes in. It needs no focus. A character outside the
    // basic plane would come as two halves, but the texts used here have none.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &release);
    }
}

// Clears the field first, so the text replaces what stood there instead of being added to it. An
// empty text leaves the field empty, which means no criterion. QVERIFY returns from this helper
// alone, so the calling test goes on after a failure.
void Type(LocalRegisterWindow &window, const char *field, const QString &text)
{
    auto *edit = window.findChild<QLineEdit *>(QString::fromLatin1(field));
    QVERIFY(edit);
    edit->clear();
    TypeInto(edit, text);
}

QByteArray ReadBytes(const QString &path)
{
    return TestFiles::Contents(path);
}

} // namespace

// Each test works on its own copy of the recorded register in its own folder, and may sort, search
// or close as it likes. Only the recorded register and the list of boxes are common to them.
class LocalRegisterWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The register is recorded once for the whole class, since the command line has to fetch it
    // from the simulator; the tests copy the finished file.
    void initTestCase() { QVERIFY2(!FilledRegister::Path().isEmpty(), "the register could not be recorded"); }
    void init()
    {
        m_boxes.clear();
        // Whatever box the window raises is written down here, so a test can ask for none, or for
        // exactly one with a certain text.
        SetBoxRecorder([this](const BoxContent &box) { m_boxes << box; });
    }
    // Runs after a failed test as well, so the next one never meets a recorder that belongs to
    // this one.
    void cleanup() { SetBoxRecorder({}); }

    // The five columns stand for the window's fields in the order the test reads them. An empty
    // text leaves the field empty and its argument off the command line.
    void searchGivesTheCommandLinesRegistrations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("software");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("seenSince");
        QTest::newRow("everything") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("any text of two characters, the index's runs") << "北京"
                                                                      << ""
                                                                      << ""
                                                                      << ""
                                                                      << "";
        QTest::newRow("any text of Latin letters in another case") << "NORTHWIND"
                                                                   << ""
                                                                   << ""
                                                                   << ""
                                                                   << "";
        QTest::newRow("holder") << ""
                                << "旧时科技"
                                << ""
                                << ""
                                << "";
        QTest::newRow("software and holder") << ""
                                             << "Northwind"
                                             << "系统"
                                             << ""
                                             << "";
        // The stored numbers are written with a capital SR, so this row matches only if both sides
        // disregard the case of the prefix.
        QTest::newRow("number prefix in lower case") << ""
                                                     << ""
                                                     << ""
                                                     << "2013sr00605"
                                                     << "";
        QTest::newRow("first seen since a date") << ""
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "2022-01-01";
        // Every field is filled, so a registration has to meet all five criteria; one that the
        // window dropped could let in registrations the command line leaves out.
        QTest::newRow("all at once") << "北京"
                                     << "旧时"
                                     << "旧系统"
                                     << "2011SR"
                                     << "2021-06-01";
        // Both sides must give an empty list here, and the label must read "0 registrations".
        QTest::newRow("nothing matches") << "no such registration"
                                         << ""
                                         << ""
                                         << ""
                                         << "";
    }

    // The same criteria typed into the window and given to `tallimar-cli search` show the same
    // registrations in the same order, and the count the window shows is theirs.
    void searchGivesTheCommandLinesRegistrations()
    {
        QFETCH(QString, text);
        QFETCH(QString, holder);
        QFETCH(QString, software);
        QFETCH(QString, prefix);
        QFETCH(QString, seenSince);
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        Type(window, "SearchText", text);
        Type(window, "HolderField", holder);
        Type(window, "SoftwareField", software);
        Type(window, "NumberPrefixField", prefix);
        // The date counts only while its check box is on, so the box is set along with it; with no
        // date given, both stay as the window made them.
        if (!seenSince.isEmpty()) {
            window.findChild<QCheckBox *>(QStringLiteral("SeenSinceOn"))->setChecked(true);
            window.findChild<QDateEdit *>(QStringLiteral("SeenSinceDate"))
                ->setDate(QDate::fromString(seenSince, Qt::ISODate));
        }
        QStringList arguments { QStringLiteral("search") };
        // The free text is the search command's one argument without an option name; the other
        // criteria follow as options with their values.
        if (!text.isEmpty())
            arguments << text;
        for (const auto &[option, value] : { std::pair { "--holder", holder }, std::pair { "--software", software },
                 std::pair { "--number", prefix }, std::pair { "--seen-since", seenSince } })
            if (!value.isEmpty())
                arguments << QString::fromLatin1(option) << value;
        // The jsonl format is asked for because its lines can be parsed back into registrations,
        // and their order is the order of the search.
        const CliOutcome cli
            = RunCliOver(path, QString(), arguments << QStringLiteral("--format") << QStringLiteral("jsonl"));
        // A search without a match must succeed as well: the last row expects status 0 and no
        // output.
        QCOMPARE(cli.status, 0);
        const QStringList expected = JsonLineNumbers(cli.output);
        // Kept as an optional and checked before use, so rows that never came fail the test here
        // and do not pass for an empty result.
        const std::optional<QStringList> shown = ShownNumbers(window);
        QVERIFY(shown);
        QCOMPARE(*shown, expected);
        // %L1 writes the number in the default locale's way, so a count large enough to be grouped
        // is expected with its separators. The noun stays plural for every count, 1 included.
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("ResultCount"))->text(),
            QStringLiteral("%L1 registrations").arg(expected.size()));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    }

    // Keystrokes one after another: the table ends with the last text's registrations, and no
    // earlier search's count or rows arrive after it.
    void typingShowsTheLastTextsRegistrations()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        // Seven characters arrive with no turn of the event loop between them, so searches for the
        // shorter texts may still be under way when the last one is asked for.
        TypeInto(window.findChild<QLineEdit *>(QStringLiteral("SearchText")), QStringLiteral("北京旧系统 1"));
        const CliOutcome cli = RunCliOver(path, QString(),
            { QStringLiteral("search"), QStringLiteral("北京旧系统 1"), QStringLiteral("--format"),
                QStringLiteral("jsonl") });
        const QStringList expected = JsonLineNumbers(cli.output);
        // The test needs a result that differs from an earlier keystroke's: 旧系统 alone gives 30
        // registrations, this text 11, so rows of a shorter text would show up in the comparison.
        QCOMPARE(expected.size(), 11);
        std::optional<QStringList> shown = ShownNumbers(window);
        QVERIFY(shown);
        QCOMPARE(*shown, expected);
        // Gives an overtaken search time to deliver its answer. The count and the label are then
        // read again and must still be 11.
        QTest::qWait(200);
        QCOMPARE(ModelOf(window)->Count(), expected.size());
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("ResultCount"))->text(), QStringLiteral("11 registrations"));
    }

    // A click on a column's header orders the rows by it, ties by number; the number column again
    // gives the command line's order back.
    void headerClickSortsByTheColumn()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        Type(window, "SearchText", QStringLiteral("旧系统"));
        // The order before any sorting, kept to compare with at the end.
        const std::optional<QStringList> byNumber = ShownNumbers(window);
        QVERIFY(byNumber);
        auto *table = window.findChild<QTableView *>(QStringLiteral("RegistrationTable"));
        // This takes the same path through the header's sort indicator to the model as a click
        // does, without needing the header's place on the screen.
        table->sortByColumn(int(RegistrationColumn::Registered), Qt::DescendingOrder);
        // Waits until every row has been read in the new order; the loop below reads cells
        // directly and would otherwise find empty ones.
        QVERIFY(ShownNumbers(window));
        ResultTableModel *model = ModelOf(window);
        // Sorting may only reorder: the same number of rows has to be there.
        QCOMPARE(model->rowCount(), byNumber->size());
        // Each row is held against the one above it. The dates begin with the year, so comparing
        // them as text puts them in time order. Where two dates are equal the numbers must fall as
        // well: with a descending sort, 2013SR0000002 stands above 2013SR0000001.
        for (int row = 1; row < model->rowCount(); ++row) {
            const QString before = model->index(row - 1, int(RegistrationColumn::Registered)).data().toString();
            const QString after = model->index(row, int(RegistrationColumn::Registered)).data().toString();
            const QString beforeNumber = model->index(row - 1, 0).data().toString();
            const QString afterNumber = model->index(row, 0).data().toString();
            QVERIFY2(before > after || (before == after && beforeNumber > afterNumber), qPrintable(afterNumber));
        }
        table->sortByColumn(int(RegistrationColumn::Number), Qt::AscendingOrder);
        // A wait that ran out would give nullopt, which is unequal to the kept list, so the
        // comparison covers that case too.
        QCOMPARE(ShownNumbers(window), byNumber);
    }

    // The registration numbers show whole in a font larger than the default, as in Wine's or a
    // high-DPI desktop's: the number column is as wide as its cells need.
    void numberColumnFitsTheNumbers()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        // Kept to be set again below, since the application's font is common to all tests in this
        // program.
        const QFont font = QApplication::font();
        QFont large = font;
        large.setPointSizeF(font.pointSizeF() * 1.6);
        QApplication::setFont(large);
        LocalRegisterWindow window(folder.Setup());
        QApplication::setFont(font);
        window.OpenRegister(path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The rows have to be loaded before the width is measured, or the size hint would come
        // from cells without text. The window is shown first because a table's hint looks at the
        // rows in view.
        QVERIFY(ShownNumbers(window) && !ShownNumbers(window)->isEmpty());
        auto *table = window.findChild<QTableView *>(QStringLiteral("RegistrationTable"));
        // The width the shown rows' numbers need (public as QAbstractItemView's).
        const int needed = static_cast<QAbstractItemView *>(table)->sizeHintForColumn(0);
        QVERIFY2(table->columnWidth(0) >= needed,
            qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(0)).arg(needed)));
    }

    // Ctrl+C in the table: the selected rows as tab-separated cells under the columns' titles, in
    // the table's order; Enter opens the details, with the number's lookups.
    void selectedRowsCopyAndDetailsShow()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        window.show();
        // Twelve of a number's thirteen characters, so at most ten registrations can match, and
        // rows 0, 1 and 2 are the numbers ending in 0, 1 and 2.
        Type(window, "NumberPrefixField", QStringLiteral("2013SR006056"));
        QVERIFY(ShownNumbers(window));
        auto *table = window.findChild<QTableView *>(QStringLiteral("RegistrationTable"));
        table->setFocus();
        // Only the first cells are named; the Rows flag widens the selection to the whole rows,
        // and ClearAndSelect drops whatever was selected before.
        table->selectionModel()->select(QItemSelection(table->model()->index(1, 0), table->model()->index(2, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Emptied first, so that the text waited for below can only be what this key press copied.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        // Four parts for two rows: the titles, the two rows, and the empty part after the last
        // line break.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0].split(u'\t').size(), RegistrationColumnCount);
        QCOMPARE(lines[1].section(u'\t', 0, 0), QStringLiteral("2013SR0060561"));
        QCOMPARE(lines[2].section(u'\t', 0, 0), QStringLiteral("2013SR0060562"));
        QCOMPARE(lines[3], QString());

        // Moves the current row off the two copied ones to the first, so the details must follow
        // the current row and not the earlier selection.
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Return);
        auto *details = window.findChild<QPlainTextEdit *>(QStringLiteral("RegistrationDetails"));
        // Waited for because the details may be read after the key press has returned. The lookups
        // further down get a wait of their own, as they may come later than the registration
        // itself.
        QTRY_VERIFY(details->toPlainText().contains(QStringLiteral("2013SR0060560")));
        // Enter also moves the focus into the details, so that a keyboard user can scroll and copy
        // there.
        QVERIFY(details->hasFocus());
        // The range scan looked the number up once, from the simulator.
        QTRY_VERIFY(details->toPlainText().contains(QStringLiteral("number 2013SR0060560:")));
        QVERIFY(details->toPlainText().contains(QStringLiteral("http://127.0.0.1:")));
    }

    // The period length is the number of characters kept from a date: of 2013-05-17, 4 give the
    // year 2013 and 7 give the month 2013-05.
    void chartCountsTheResultsByPeriod_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("periodLength");
        QTest::newRow("years of registrations over four years") << "旧系统" << 4;
        QTest::newRow("months of registrations within a year") << "北京旧系统 1" << 7;
    }

    // The bars are the registrations of the command line's search by year of their registration
    // date, or by month where they span fewer than three years; the chart draws them.
    void chartCountsTheResultsByPeriod()
    {
        QFETCH(QString, text);
        QFETCH(int, periodLength);
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.resize(1200, 800);
        window.show();
        window.OpenRegister(path);
        Type(window, "SearchText", text);
        QStringList arguments { QStringLiteral("search") };
        if (!text.isEmpty())
            arguments << text;
        const CliOutcome cli
            = RunCliOver(path, QString(), arguments << QStringLiteral("--format") << QStringLiteral("jsonl"));
        // The map keeps its keys sorted, so the expected periods come out in time order. A period
        // without registrations has no entry, and the chart must not list one either.
        QMap<QString, qint64> byPeriod;
        // A set, so its size is the number of different years, which decides between years and
        // months.
        QSet<QString> years;
        for (const QByteArray &line : cli.output.split('\n')) {
            if (line.isEmpty())
                continue;
            const QString registered
                = DetailOf(ParseRegistrationJsonLine(line).details, Detail::Registered).value_or(QString());
            // A registration with no date, or one too short to hold a year and month, belongs to
            // no bar, although the search itself counts it.
            if (registered.size() >= 7) {
                ++byPeriod[registered.left(periodLength)];
                years << registered.left(4);
            }
        }
        // Checks the test's own row: three or more different years must go with a length of 4,
        // fewer with 7. Should the recorded data change, this fails before the chart is blamed.
        QCOMPARE(years.size() >= 3, periodLength == 4);
        std::vector<PeriodCount> expected;
        for (auto period = byPeriod.cbegin(); period != byPeriod.cend(); ++period)
            expected.push_back({ period.key(), period.value() });
        auto *chart = window.findChild<RegistrationChart *>(QStringLiteral("RegistrationChart"));
        // The chart counts after the search, so its periods are waited for. Both the order and the
        // counts have to agree.
        QTRY_VERIFY(chart->Periods() == expected);
        // With a single period, a chart that put everything into one bar would pass.
        QVERIFY(expected.size() > 1);
        // The periods alone do not show that anything is painted, so the widget is rendered to an
        // image and searched for one pixel in exactly the palette's highlight colour. Both loops
        // stop at the first one found.
        const QImage drawn = chart->grab().toImage();
        const QRgb bar = chart->palette().highlight().color().rgb();
        bool barDrawn = false;
        for (int y = 0; y < drawn.height() && !barDrawn; ++y)
            for (int x = 0; x < drawn.width() && !barDrawn; ++x)
                barDrawn = drawn.pixel(x, y) == bar;
        QVERIFY(barDrawn);
    }

    // Ctrl+F goes to the search field, Esc empties the fields and shows every registration again.
    void keysFindAndClear()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(path);
        window.show();
        // A widget has the focus only in an active window, so the focus checks below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const std::optional<QStringList> all = ShownNumbers(window);
        QVERIFY(all);
        auto *table = window.findChild<QTableView *>(QStringLiteral("RegistrationTable"));
        // The focus is put elsewhere first, so Ctrl+F has something to change.
        table->setFocus();
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        auto *text = window.findChild<QLineEdit *>(QStringLiteral("SearchText"));
        QVERIFY(text->hasFocus());
        TypeInto(text, QStringLiteral("旧系统"));
        // Shows that the typed text did take effect before Esc is tried.
        QCOMPARE(ShownNumbers(window)->size(), 30);
        QTest::keyClick(text, Qt::Key_Escape);
        QCOMPARE(text->text(), QString());
        // The whole list is compared, so the order has to come back along with the rows.
        QCOMPARE(ShownNumbers(window), all);
    }

    // The first column picks the branch of MakeBadFile. The second is the part of the message that
    // tells this cause from the others, so a refusal for the wrong reason fails.
    void badFileIsRefusedAndLeftAsItWas_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("empty") << QByteArray("empty") << "the file is empty";
        QTest::newRow("text") << QByteArray("text") << "it is no SQLite database";
        QTest::newRow("another program's database") << QByteArray("other") << "an SQLite database of another program";
        QTest::newRow("newer") << QByteArray("newer") << "newer than this program reads";
        QTest::newRow("truncated") << QByteArray("truncated") << "is damaged";
    }

    // Chosen in the file chooser: a box names the file and says what is wrong; its bytes and its
    // folder stay as they were, and the window goes on searching the register it had.
    void badFileIsRefusedAndLeftAsItWas()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, messagePart);
        WindowFolder folder;
        const QString good = folder.Path(QStringLiteral("register.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(good));
        const QString bad = folder.Path(QStringLiteral("bad.sqlite3"));
        MakeBadFile(kind, bad);
        // The bytes are read after the bad file is finished and before the window has touched it.
        const QByteArray bytes = ReadBytes(bad);
        LocalRegisterWindow window(folder.Setup());
        window.OpenRegister(good);
        // Taken with the good register already open, so files that SQLite keeps beside it are in
        // both lists. A journal made beside the bad file by trying to open it would make the lists
        // differ.
        const QStringList entries = folder.Entries();
        // The chooser's answer is set beforehand; the open action then takes it as the user's
        // choice.
        window.RegisterChooser().setNextFileName(bad);
        TriggerOpen(window);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(m_boxes[0].text.contains(QDir::toNativeSeparators(bad)), qPrintable(m_boxes[0].text));
        QVERIFY2(m_boxes[0].text.contains(messagePart), qPrintable(m_boxes[0].text));
        QCOMPARE(ReadBytes(bad), bytes);
        QCOMPARE(folder.Entries(), entries);
        // The path and the rows are both checked: the window must keep the old register's name and
        // still be able to read from it.
        QCOMPARE(window.RegisterPath(), good);
        QVERIFY(ShownNumbers(window) && !ShownNumbers(window)->isEmpty());
    }

    // Every control that takes the focus has a name a screen reader reads: its own, or its label's
    // text (a button's, a check box's).
    void everyControlHasAnAccessibleName()
    {
        WindowFolder folder;
        LocalRegisterWindow window(folder.Setup());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Counts the controls looked at, for the check at the end.
        int named = 0;
        // All descendants are visited, not only direct children. For a direct child of the window
        // the grandparent is null, which qobject_cast hands on as null, so the test for a scroll
        // area is simply not met.
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            // The parts of a compound control (a spin box's field, a table's viewport) are named by it.
            if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus
                || qobject_cast<QAbstractSpinBox *>(widget->parentWidget())
                || qobject_cast<QAbstractScrollArea *>(widget->parentWidget()->parentWidget()))
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(face);
            // The class and the object name go into the message, since the loop would otherwise
            // not tell which control has no name.
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(),
                qPrintable(QStringLiteral("%1 %2").arg(
                    QString::fromLatin1(widget->metaObject()->className()), widget->objectName())));
            ++named;
        }
        // Without a lower limit the test would also pass if the loop had skipped every widget.
        QVERIFY(named >= 15);
    }

    // No register yet at the default path: the window shows none, makes none, and says so.
    void missingRegisterIsNotCreated()
    {
        WindowFolder folder;
        {
            LocalRegisterWindow window(folder.Setup());
            QCOMPARE(window.RegisterPath(), folder.Setup().defaultRegisterPath);
            // An empty list, not nullopt: the search must end with a count of 0 even though there
            // is no file to read.
            QCOMPARE(ShownNumbers(window), QStringList());
            QVERIFY(window.findChild<QLabel *>(QStringLiteral("RegisterNote"))
                        ->text()
                        .contains(QStringLiteral("No local register")));
            // Typing starts another search, which must not make the file either.
            Type(window, "SearchText", QStringLiteral("北京"));
            QCOMPARE(ShownNumbers(window), QStringList());
        }
        QVERIFY(m_boxes.isEmpty());
        // Read after the window has gone, so anything written on closing is there too. The
        // settings are the one file allowed.
        QCOMPARE(folder.Entries(), QStringList { QStringLiteral("settings.ini") });
    }

    // The register opened last (also one dropped on the window) is the one a new window opens.
    void lastRegisterIsRemembered()
    {
        WindowFolder folder;
        const QString path = folder.Path(QStringLiteral("other.sqlite3"));
        QVERIFY(FilledRegister::CopyTo(path));
        {
            // The first window lives in a block of its own, so it is gone before the second one
            // reads the settings.
            LocalRegisterWindow window(folder.Setup());
            // The events keep only a pointer to this data, so it has to outlive both of them.
            QMimeData data;
            data.setUrls({ QUrl::fromLocalFile(path) });
            // The drop goes to the widget that took the drag when it entered.
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &enter);
            // A window that does not accept the drag would never be sent the drop by a real drag,
            // so this is checked before the drop is sent by hand.
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &drop);
            QCOMPARE(window.RegisterPath(), path);
            auto *header = window.findChild<QTableView *>(QStringLiteral("RegistrationTable"))->horizontalHeader();
            // moveSection counts by places on the screen, and the column's number serves as its
            // place only because nothing has been moved yet. resizeSection below goes by the
            // column itself and is not affected by the move.
            header->moveSection(int(RegistrationColumn::Holder), 0);
            header->resizeSection(int(RegistrationColumn::FullName), 333);
            window.close();
        }
        LocalRegisterWindow window(folder.Setup());
        QCOMPARE(window.RegisterPath(), path);
        QVERIFY(ShownNumbers(window) && !ShownNumbers(window)->isEmpty());
        auto *header = window.findChild<QTableView *>(QStringLiteral("RegistrationTable"))->horizontalHeader();
        // Asks which column stands at the first place, the reverse of the move above.
        QCOMPARE(header->logicalIndex(0), int(RegistrationColumn::Holder));
        QCOMPARE(header->sectionSize(int(RegistrationColumn::FullName)), 333);
        QVERIFY(m_boxes.isEmpty());
    }

private:
    // The action is looked up by the platform's standard shortcut for opening, so the test depends
    // neither on a name nor on the menu's text. The first match is triggered and ends the search;
    // QFAIL is reached only when there is none.
    static void TriggerOpen(LocalRegisterWindow &window)
    {
        for (QAction *action : window.findChildren<QAction *>())
            if (action->shortcut() == QKeySequence(QKeySequence::Open))
                return action->trigger();
        QFAIL("no action opens a register");
    }

    // Each kind has to fail at a different check, so each file is right in everything that comes
    // before its own fault. A kind without a branch writes nothing.
    static void MakeBadFile(const QByteArray &kind, const QString &path)
    {
        if (kind == "empty") {
            QVERIFY(TestFiles::Write(path, {}));
        } else if (kind == "text") {
            // 13 characters of number, a space, 6 bytes for the two Chinese characters and 2 for
            // the line end make 22 bytes, and 40 of them 880. That is more than SQLite's header of
            // 100 bytes, so the file is refused for what it holds and not for being too short.
            QVERIFY(TestFiles::Write(path, QByteArray("2013SR0000001 北京\r\n").repeated(40)));
        } else if (kind == "other") {
            // A sound database with a foreign table, in WAL mode, where merely opening it can make
            // further files beside it. The object ends with this block, before the caller reads
            // the bytes and lists the folder.
            SqliteDatabase database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            database.Execute(
                "PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('北京')");
        } else if (kind == "newer") {
            QVERIFY(FilledRegister::CopyTo(path));
            // Only the version number is raised in a true copy of the register, so nothing but
            // that number can be the cause of the refusal.
            SqliteDatabase(path, SQLITE_OPEN_READWRITE).Execute("PRAGMA user_version = 4");
        } else if (kind == "truncated") {
            QVERIFY(FilledRegister::CopyTo(path));
            // Keeps the first 8192 bytes, two pages of SQLite's default size. The header survives,
            // so the file still passes for a database, while the pages it refers to are missing.
            QVERIFY(QFile(path).resize(2 * 4096));
        }
    }

    QList<BoxContent> m_boxes;
};

QTEST_MAIN(LocalRegisterWindowTest)
#include "LocalRegisterWindowTest.moc"
