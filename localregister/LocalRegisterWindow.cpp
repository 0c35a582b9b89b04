/*
 * The window joins the search fields, the result table, the chart, the scan panel and the
 * settings. A change of criteria reaches Researched, which gives the model the new search and has
 * the chart read for it; counts and failures come back as signals. OpenRegister is the one way to
 * change register, used by the menu, a drop, the start and Reopen, and it keeps m_registerPath,
 * the scan panel, the runner and the settings on the same path. The path may name a register that
 * does not exist yet, so reads of it ask HasRegister first.
 */
#include "localregister/LocalRegisterWindow.h"

#include "localregister/FollowedValuesDialog.h"
#include "localregister/RegisterHandler.h"
#include "localregister/RegisterOpening.h"
#include "localregister/RegistrationChart.h"
#include "localregister/ResultTableModel.h"
#include "localregister/SearchFields.h"
#include "localregister/SearchRunner.h"
#include "scans/FollowScan.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

LocalRegisterWindow::LocalRegisterWindow(const LocalRegisterWindowSetup &setup, QWidget *parent)
    : QMainWindow(parent)
    , m_setup(setup)
    , m_settings(setup.settingsPath)
    , m_runner(std::make_unique<SearchRunner>())
    , m_registerChooser(FileChooser::Purpose::Open, tr("Local register (*.sqlite3);;All files (*)"))
    , m_exportChooser(FileChooser::Purpose::Save, QString())
    , m_importChooser(FileChooser::Purpose::Open, tr("JSON lines (*.jsonl);;All files (*)"))
{
    setObjectName(QStringLiteral("LocalRegisterWindow"));
    setWindowTitle(tr("Tallimar local register"));
    setAcceptDrops(true);
    // The model comes before BuildCentre, which puts it in the table; the shortcuts and the
    // connections below need the widgets BuildCentre makes.
    m_model = new ResultTableModel(*m_runner, this);
    setCentralWidget(BuildCentre());
    BuildMenus();
    BuildShortcuts();
    connect(m_runner.get(), &SearchRunner::failed, this, &LocalRegisterWindow::ShowFailure);
    connect(m_model, &ResultTableModel::counted, this, &LocalRegisterWindow::ShowCount);
    connect(m_model, &ResultTableModel::recounted, this, &LocalRegisterWindow::ReadChart);
    connect(m_fields, &SearchFields::criteriaChanged, this, &LocalRegisterWindow::Researched);
    // A first run opens wide enough for the table's columns beside the chart.
    if (!restoreGeometry(m_settings.Geometry()))
        resize(1200, 760);
    // A registration number is read whole in the user's font, until the user's own widths apply:
    // its text, the margins the item delegate puts on both sides and the grid line.
    const int margin = m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1;
    // With a focus margin of 2 pixels, margin is 3 and the column is 2 * 3 + 1 = 7 pixels wider
    // than the text. The next line widens it further if the header's own text needs more.
    const int numberWidth = m_table->fontMetrics().horizontalAdvance(QStringLiteral("2013SR0000000")) + 2 * margin + 1;
    m_table->setColumnWidth(0, std::max(numberWidth, m_table->horizontalHeader()->sectionSizeHint(0)));
    // The saved state comes after the computed width so that it wins; an empty one, as on a first
    // run, is refused by restoreState and changes nothing.
    m_table->horizontalHeader()->restoreState(m_settings.TableColumns());
    const QString last = m_settings.LastRegister();
    OpenRegister(last.isEmpty() ? setup.defaultRegisterPath : last);
    // An empty path here means that the last register was refused, since OpenRegister sets the
    // path only after opening. A last register that is merely absent keeps its path, and the
    // default is not tried.
    if (!m_runner->HasRegister() && m_registerPath.isEmpty())
        OpenRegister(setup.defaultRegisterPath);
}

// Defined here because the header only declares SearchRunner, and the unique_ptr needs the whole
// type to delete it.
LocalRegisterWindow::~LocalRegisterWindow() = default;

QWidget *LocalRegisterWindow::BuildCentre()
{
    auto *centre = new QWidget(this);
    auto *layout = new QVBoxLayout(centre);
    m_fields = new SearchFields(centre);
    layout->addWidget(m_fields);
    auto *scans = new QGroupBox(tr("Scans into the register"), centre);
    m_scanPanel = new ScanPanel(m_setup.scan, scans);
    auto *scanLayout = new QHBoxLayout(scans);
    scanLayout->addWidget(m_scanPanel, 1);
    layout->addWidget(scans);
    m_scanPanel->SetFollowedValues(m_settings.FollowedValues());
    connect(m_scanPanel, &ScanPanel::registerWritten, this, &LocalRegisterWindow::RegisterWritten);
    connect(m_scanPanel, &ScanPanel::failed, this, &LocalRegisterWindow::ShowFailure);
    connect(m_scanPanel, &ScanPanel::followedValuesAsked, this, &LocalRegisterWindow::EditFollowedValues);
    connect(m_scanPanel, &ScanPanel::keptUp, m_fields, &SearchFields::ShowFirstSeenSince);
    connect(m_scanPanel, &ScanPanel::followRanOut, this, &LocalRegisterWindow::FollowRanOut);
    auto *splitter = new QSplitter(Qt::Horizontal, centre);
    // A splitter takes in its children in the order they are made: the table is index 0 and the
    // side pane index 1, which the stretch factors below rely on.
    m_table = new QTableView(splitter);
    m_table->setObjectName(QStringLiteral("RegistrationTable"));
    m_table->setAccessibleName(tr("Registrations"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSectionsMovable(true);
    // With sorting enabled, setting the indicator also sorts, so the table starts ascending by its
    // first column until a saved header state says otherwise.
    m_table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_details = new QPlainTextEdit(centre);
    m_details->setObjectName(QStringLiteral("RegistrationDetails"));
    m_details->setAccessibleName(tr("Registration details"));
    m_details->setReadOnly(true);
    auto *side = new QSplitter(Qt::Vertical, splitter);
    m_chart = new RegistrationChart(side);
    side->addWidget(m_chart);
    side->addWidget(m_details);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    // setModel gives the table a new selection model, so this connection has to come after it.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this] { RunRegisterHandler([this] { ShowDetails(); }); });
    m_count = new QLabel(centre);
    m_count->setObjectName(QStringLiteral("ResultCount"));
    m_note = new QLabel(centre);
    m_note->setObjectName(QStringLiteral("RegisterNote"));
    m_progress = new QProgressBar(centre);
    m_progress->setObjectName(QStringLiteral("FileWorkProgress"));
    m_progress->setVisible(false);
    statusBar()->addWidget(m_count);
    statusBar()->addWidget(m_note, 1);
    statusBar()->addPermanentWidget(m_progress);
    return centre;
}

void LocalRegisterWindow::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open local register…"), QKeySequence::Open, this, [this] {
        RunRegisterHandler([this] {
            const QString folder = QFileInfo(m_registerPath).absolutePath();
            if (const auto path = m_registerChooser.choose(this, tr("Open local register"), folder))
                OpenRegister(*path);
        });
    });
    // ImportLines and ExportTo wrap themselves in RunRegisterHandler, so these actions call them
    // directly.
    file->addAction(tr("&Import JSON lines…"), this, [this] { ImportLines(); });
    QMenu *exports = file->addMenu(tr("&Export results"));
    exports->addAction(tr("Excel &workbook (.xlsx)…"), this, [this] { ExportTo(ExportFormat::Workbook); });
    exports->addAction(tr("&CSV (.csv)…"), this, [this] { ExportTo(ExportFormat::Csv); });
    exports->addAction(tr("&Text report (.txt)…"), this, [this] { ExportTo(ExportFormat::Text); });
    file->addSeparator();
    // Quit goes through close, so that closeEvent can ask about a running scan and save the
    // layout.
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
}

void LocalRegisterWindow::Researched()
{
    // The details belong to a row of the search being replaced, and the old count no longer holds;
    // ShowCount writes the new one when it arrives.
    m_details->clear();
    m_count->setText(tr("Searching…"));
    m_model->SetSearch(m_fields->Criteria());
    ReadChart();
}

// The chart follows the search, read after its count and first rows.
void LocalRegisterWindow::ReadChart()
{
    if (!m_runner->HasRegister()) {
        m_chart->SetPeriods({});
        return;
    }
    // The criteria are copied into the read, which then does not depend on fields the user may go
    // on changing.
    const SearchCriteria criteria = m_fields->Criteria();
    m_runner->Read<std::vector<PeriodCount>>(
        [criteria](LocalRegister &local) { return ChartPeriodsOf(local, criteria); },
        [this](const std::vector<PeriodCount> &periods) { m_chart->SetPeriods(periods); });
}

void LocalRegisterWindow::ShowCount(qint64 count)
{
    // %L1 groups the digits by the locale: 12345 shows as 12,345 in an English one.
    m_count->setText(tr("%L1 registrations").arg(count));
}

void LocalRegisterWindow::OpenRegister(const QString &path)
{
    RunRegisterHandler([&] {
        // Opening comes first because it may throw: the path, the panel, the runner and the
        // settings are then all still those of the register before.
        std::unique_ptr<LocalRegister> local = OpenForSearch(path);
        m_registerPath = path;
        m_scanPanel->SetRegisterPath(path);
        m_runner->SetRegister(std::move(local));
        m_settings.SetLastRegister(path);
        // Without a register the path is still kept and remembered, as it is where a scan or an
        // import will write.
        m_note->setText(m_runner->HasRegister()
                ? QDir::toNativeSeparators(path)
                : tr("No local register at %1 yet: a scan or an import makes it.").arg(QDir::toNativeSeparators(path)));
        Researched();
    });
}

void LocalRegisterWindow::Reopen()
{
    // The argument is the member itself, so OpenRegister's assignment of the path changes nothing
    // here.
    OpenRegister(m_registerPath);
}

// A scan's page went into the register: the first one made it, and it is opened; else the table
// reads the search again where it is.
void LocalRegisterWindow::RegisterWritten()
{
    // The chart is not read here when a register is open; that is left to the model's recounted
    // signal.
    if (!m_runner->HasRegister())
        Reopen();
    else
        m_model->Refresh();
}

void LocalRegisterWindow::ShowFailure(const std::exception_ptr &failure)
{
    // Thrown again inside the handler, a failure from a scan or a background read reaches the same
    // box as one thrown in a menu action.
    RunRegisterHandler([failure] { std::rethrow_exception(failure); });
}

void LocalRegisterWindow::closeEvent(QCloseEvent *event)
{
    if (m_scanPanel->Running()) {
        // If the user declines, the window stays open, the scan goes on and nothing is saved.
        if (!m_closeQuestion.ask(this,
                tr("A scan is running. Stop it after the page in flight and close? It can be resumed later."),
                windowTitle())) {
            event->ignore();
            return;
        }
        // Waits for the scan to end, so that the window does not close under it.
        m_scanPanel->StopAndWait();
    }
    m_settings.SetTableColumns(m_table->horizontalHeader()->saveState());
    m_settings.SetGeometry(saveGeometry());
    event->accept();
}

void LocalRegisterWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().constFirst().isLocalFile())
        event->acceptProposedAction();
}

void LocalRegisterWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first of several dropped files is opened. The empty test comes first because
    // constFirst needs an element.
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    OpenRegister(urls.constFirst().toLocalFile());
}

// The dialog is the window's own (window-modal): the list is kept once it is accepted.
void LocalRegisterWindow::EditFollowedValues()
{
    auto *dialog = new FollowedValuesDialog(m_settings.FollowedValues(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the result is taken in this slot. WA_DeleteOnClose deletes the
    // dialog later, from the event loop, so it is still there to be read; a cancelled one is
    // deleted with its edits.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { SetFollowedValues(dialog->Values()); });
    dialog->open();
}

void LocalRegisterWindow::SetFollowedValues(const std::vector<FollowedValue> &values)
{
    // Settings and panel are set together, so the next update follows the same list that the next
    // start will read.
    m_settings.SetFollowedValues(values);
    m_scanPanel->SetFollowedValues(values);
}

// As tallimar-cli's follow tells it: the last number of the fixed value, and the one that goes on
// with the year's numbers, which the user may follow from its first number in its place.
void LocalRegisterWindow::FollowRanOut(const QString &fixedValue, const QString &continuing)
{
    // The three-argument arg fills all places in one pass, so a % inside a fixed value is not
    // taken for a place.
    const QString told = tr("%1 is the last number that %2 forms; the year's numbers go on with %3.")
                             .arg(RegistrationNumber(fixedValue, LastRunningNumber), fixedValue, continuing);
    std::vector<FollowedValue> values = m_settings.FollowedValues();
    const auto followed = [&values](const QString &wanted) {
        return std::find_if(
            values.begin(), values.end(), [&wanted](const FollowedValue &value) { return value.fixedValue == wanted; });
    };
    // When the continuing value is already in the list there is nothing to ask, and adding it
    // again would make a duplicate; the user is only told.
    if (followed(continuing) != values.end()) {
        ShowBox({ told, windowTitle(), QMessageBox::Information, { PlatformButtonText(QDialogButtonBox::Ok) } }, this);
        return;
    }
    if (!m_continueQuestion.ask(this,
            told + u'\n' + tr("Follow %1 from running number 0 in place of %2?").arg(continuing, fixedValue),
            windowTitle()))
        return;
    const auto ranOut = followed(fixedValue);
    // The new value takes the old one's position: with 2013SR0 and 2012SR1 followed, 2013SR0
    // giving way to 2013SR1 leaves 2013SR1 and 2012SR1. If the old one is no longer in the list,
    // the new one goes at the end. The 0 is a given first run, not a missing one, so the follow
    // knows where to start while the register has none of its numbers.
    if (ranOut != values.end())
        *ranOut = { continuing, 0 };
    else
        values.push_back({ continuing, 0 });
    SetFollowedValues(values);
}
