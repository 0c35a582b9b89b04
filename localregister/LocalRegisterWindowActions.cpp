/*
 * Reads for the details and the clipboard go through the window's SearchRunner, while an export or
 * an import runs by RunInBackground with copies of the path and the criteria. File work is framed
 * by BeginFileWork and EndFileWork, which share one progress bar and the note, and both its
 * outcomes end in EndFileWork, so fileWorkEnded is emitted either way. A cancelled chooser returns
 * before any of it begins.
 */
#include "app/boxes/MessageBoxes.h"
#include "localregister/BackgroundWork.h"
#include "localregister/LocalRegisterWindow.h"
#include "localregister/RegisterHandler.h"
#include "localregister/RegistrationColumns.h"
#include "localregister/RegistrationDetailsText.h"
#include "localregister/ResultTableModel.h"
#include "localregister/SearchFields.h"
#include "localregister/SearchRunner.h"
#include "records/RegistrationImport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QTableView>
#include <utility>

// The window's handlers of files and keys: exports and imports on threads of their own, the rows
// copied, the details pane.

namespace
{

// A free function has no tr of its own, so the window's translation context is named by hand.
QString ExportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Workbook:
        return QApplication::translate("LocalRegisterWindow", "Excel workbook (*.xlsx)");
    case ExportFormat::Csv:
        return QApplication::translate("LocalRegisterWindow", "CSV (*.csv)");
    case ExportFormat::Text:
        return QApplication::translate("LocalRegisterWindow", "Text report (*.txt)");
    }
    return {};
}

} // namespace

void LocalRegisterWindow::BuildShortcuts()
{
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_fields->TextField()->setFocus(Qt::ShortcutFocusReason);
        m_fields->TextField()->selectAll();
    });
    // Escape clears the search only while the focus is in the search fields. Copy, Return and
    // Enter below work only with the focus on the table itself, which leaves the same keys to the
    // text fields and the details pane.
    auto *clear
        = new QShortcut(QKeySequence(Qt::Key_Escape), m_fields, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(clear, &QShortcut::activated, m_fields, &SearchFields::Clear);
    auto *copy = new QShortcut(QKeySequence::Copy, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { RunRegisterHandler([this] { CopyRows(); }); });
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys.
    for (const int key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto *open = new QShortcut(QKeySequence(key), m_table, nullptr, nullptr, Qt::WidgetShortcut);
        connect(open, &QShortcut::activated, this, [this] { m_details->setFocus(Qt::ShortcutFocusReason); });
    }
}

void LocalRegisterWindow::ShowDetails()
{
    const Registration *shown = m_model->RegistrationAt(m_table->currentIndex().row());
    if (!shown) {
        m_details->clear();
        return;
    }
    // The lookups arrive later, when the model may have given up the page this pointer leads into,
    // so the registration is copied.
    const Registration registration = *shown;
    m_runner->Read<std::vector<RegistrationLookup>>(
        [number = registration.number](LocalRegister &local) { return local.LookupsOf(number); },
        [this, registration](const std::vector<RegistrationLookup> &lookups) {
            m_details->setPlainText(RegistrationDetailsText(registration, lookups));
        });
}

// The selected rows are read again in the table's order, also those whose pages were given up.
void LocalRegisterWindow::CopyRows()
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // A selection comes in no set order; the grouping into runs below needs ascending rows.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return;
    // The rows are positions in the model's search, so its own criteria and order are what find
    // them again.
    const SearchCriteria criteria = m_model->Criteria();
    const SearchOrder order = m_model->Order();
    m_runner->Read<QString>(
        [criteria, order, rows](LocalRegister &local) {
            std::vector<Registration> copied;
            for (qsizetype first = 0; first < rows.size();) {
                qsizetype last = first;
                // Neighbouring rows are read as one page: rows 3, 4, 5 and 9 take two reads, three
                // rows from 3 and one from 9.
                while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
                    ++last;
                const auto run = local.Page(criteria, order, rows[first], int(last - first + 1));
                copied.insert(copied.end(), run.begin(), run.end());
                first = last + 1;
            }
            return RowsAsTabText(copied);
        },
        [](const QString &text) { QGuiApplication::clipboard()->setText(text); });
}

void LocalRegisterWindow::ExportTo(ExportFormat format)
{
    RunRegisterHandler([&] {
        // Unlike an import, which may make the register, an export needs one to read.
        if (!m_runner->HasRegister())
            return;
        m_exportChooser.setFilter(ExportFilter(format));
        const auto path = m_exportChooser.choose(this, tr("Export results"), QFileInfo(m_registerPath).absolutePath());
        if (!path)
            return;
        BeginFileWork(tr("Exporting to %1…").arg(QDir::toNativeSeparators(*path)));
        const QString registerPath = m_registerPath;
        const SearchCriteria criteria = m_fields->Criteria();
        const int codePage = m_setup.codePage;
        QPointer<QProgressBar> progress = m_progress;
        RunInBackground<qint64>(
            this,
            [=] {
                // The export opens the register for itself on its own thread instead of sharing
                // the runner's.
                LocalRegister local(registerPath, LocalRegisterAccess::Search);
                // The bar is looked at on the window's thread, where it may have gone with the window.
                return ExportResults(local, criteria, *path, format, codePage, [progress](qint64 done, qint64 total) {
                    QMetaObject::invokeMethod(qApp, [progress, done, total] {
                        if (!progress)
                            return;
                        // The bar counts in int, so a larger number is cut to INT_MAX: 3000000000
                        // becomes 2147483647.
                        progress->setRange(0, int(std::min<qint64>(total, INT_MAX)));
                        progress->setValue(int(std::min<qint64>(done, INT_MAX)));
                    });
                });
            },
            [this, path](const qint64 &written) {
                // The path is filled in last, so a % in a file name is not taken for a place.
                EndFileWork(tr("%L1 registrations exported to %2.").arg(written).arg(QDir::toNativeSeparators(*path)));
            },
            [this](const std::exception_ptr &failure) {
                // The work is ended before the failure is shown, so the bar is gone and
                // fileWorkEnded emitted by the time the box opens.
                EndFileWork(QString());
                ShowFailure(failure);
            });
    });
}

void LocalRegisterWindow::ImportLines()
{
    RunRegisterHandler([&] {
        const auto path = m_importChooser.choose(this, tr("Import JSON lines"), QString());
        if (!path)
            return;
        BeginFileWork(tr("Importing %1…").arg(QDir::toNativeSeparators(*path)));
        m_progress->setRange(0, 0);
        const QString registerPath = m_registerPath;
        RunInBackground<ImportTally>(
            this, [=] { return ImportRegistrationsTallied(registerPath, *path); },
            [this](const ImportTally &tally) {
                // The register may be new, or newly written: it is opened again and searched anew.
                Reopen();
                const QString said = tr("Imported: %L1 added, %L2 updated, %L3 unchanged.")
                                         .arg(tally.added)
                                         .arg(tally.updated)
                                         .arg(tally.unchanged);
                // Reopen writes the register's path into the note, so the tally has to be written
                // after it to stay visible.
                EndFileWork(said);
                ShowBox({ said, windowTitle(), QMessageBox::Information, { PlatformButtonText(QDialogButtonBox::Ok) } },
                    this);
            },
            [this](const std::exception_ptr &failure) {
                EndFileWork(QString());
                ShowFailure(failure);
            });
    });
}

void LocalRegisterWindow::BeginFileWork(const QString &note)
{
    // A range of 0 to 0 makes the bar show busy without a share done. An export's first progress
    // report replaces it; an import sends none and stays busy to its end.
    m_progress->setRange(0, 0);
    m_progress->setVisible(true);
    m_note->setText(note);
}

void LocalRegisterWindow::EndFileWork(const QString &note)
{
    m_progress->setVisible(false);
    m_note->setText(note);
    emit fileWorkEnded();
}
