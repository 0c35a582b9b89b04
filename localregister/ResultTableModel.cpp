#include "localregister/ResultTableModel.h"

#include "localregister/SearchRunner.h"

#include <QCoreApplication>
#include <algorithm>

ResultTableModel::ResultTableModel(SearchRunner &runner, QObject *parent)
    : QAbstractTableModel(parent)
    , m_runner(runner)
{
}

void ResultTableModel::SetSearch(const SearchCriteria &criteria)
{
    m_criteria = criteria;
    Restart();
}

void ResultTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= RegistrationColumnCount)
        return;
    const SearchOrder wanted = OrderOf(RegistrationColumn(column), order == Qt::DescendingOrder);
    if (wanted == m_order)
        return;
    m_order = wanted;
    Restart();
}

void ResultTableModel::Restart()
{
    beginResetModel();
    m_runner.BeginSearch();
    m_count = -1;
    m_firstRows = 0;
    m_pages.clear();
    m_pageUse.clear();
    m_requested.clear();
    m_refreshing = false;
    m_refreshAgain = false;
    endResetModel();
    if (!m_runner.HasRegister()) {
        m_count = 0;
        emit counted(0);
        return;
    }
    // The first page is read before the count, which reads every registration that matches: the
    // table draws the first rows while a large result is still counted.
    RequestPage(0);
    const SearchCriteria criteria = m_criteria;
    m_runner.Read<qint64>([criteria](LocalRegister &local) { return local.Count(criteria); },
        [this](const qint64 &count) { Counted(count); });
}

// The rows of the first page shown before the count stay; the rest of the count's follow them.
void ResultTableModel::Counted(qint64 count)
{
    const int shown = rowCount();
    const int rows = RowsOf(count);
    if (rows > shown) {
        beginInsertRows({}, shown, rows - 1);
        m_count = count;
        endInsertRows();
    } else if (rows < shown) {
        beginRemoveRows({}, rows, shown - 1);
        m_count = count;
        endRemoveRows();
    } else {
        m_count = count;
    }
    emit counted(count);
}

void ResultTableModel::Refresh()
{
    if (m_count < 0 || !m_runner.HasRegister())
        return;
    // A write during the count in flight may come after what it reads: one more count follows it.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    const SearchCriteria criteria = m_criteria;
    m_runner.Read<qint64>([criteria](LocalRegister &local) { return local.Count(criteria); },
        [this](const qint64 &count) { Recounted(count); });
}

// The pages read before are given up; the table asks again for those it shows.
void ResultTableModel::Recounted(qint64 count)
{
    m_refreshing = false;
    const int before = rowCount();
    const int after = RowsOf(count);
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_count = count;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_count = count;
        endRemoveRows();
    }
    m_pages.clear();
    m_pageUse.clear();
    m_requested.clear();
    if (after > 0)
        emit dataChanged(index(0, 0), index(after - 1, RegistrationColumnCount - 1));
    if (after != before) {
        emit counted(count);
        emit recounted(count);
    }
    if (std::exchange(m_refreshAgain, false))
        Refresh();
}

const Registration *ResultTableModel::RegistrationAt(int row) const
{
    const auto page = m_pages.constFind(row / RowsPerPage);
    if (page == m_pages.constEnd() || row % RowsPerPage >= page->size())
        return nullptr;
    return &page->at(row % RowsPerPage);
}

int ResultTableModel::RowsOf(qint64 count)
{
    return int(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_count < 0 ? m_firstRows : RowsOf(m_count);
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RegistrationColumnCount;
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Registration *registration = RegistrationAt(index.row());
    const qint64 page = index.row() / RowsPerPage;
    if (!registration) {
        RequestPage(page);
        return {};
    }
    // Each read of a page runs the whole search, so the neighbouring page the table nears is read
    // while it shows this one: scrolling on finds its rows there.
    if (index.row() % RowsPerPage >= RowsPerPage / 2)
        RequestPage(page + 1);
    else if (page > 0)
        RequestPage(page - 1);
    return CellText(*registration, RegistrationColumn(index.column()));
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return ColumnTitle(RegistrationColumn(section));
}

void ResultTableModel::RequestPage(qint64 page) const
{
    if (m_requested.contains(page) || m_pages.contains(page) || (m_count >= 0 && page * RowsPerPage >= m_count))
        return;
    m_requested.insert(page);
    const SearchCriteria criteria = m_criteria;
    const SearchOrder order = m_order;
    const qint64 count = m_count;
    auto *self = const_cast<ResultTableModel *>(this);
    m_runner.Read<std::vector<Registration>>(
        [criteria, order, page, count](LocalRegister &local) { return ReadPage(local, criteria, order, page, count); },
        [self, page](const std::vector<Registration> &rows) { self->PageRead(page, rows); });
}

// A page nearer the end of a counted result than its start is read from the end, in the opposite
// order: SQLite's sort keeps every row up to the page's last, so the last pages cost what the first
// ones do. Ties of the order are broken by the number in the same direction, and SQLite puts nulls
// first going up and last going down, so the opposite order is exactly the reverse.
std::vector<Registration> ResultTableModel::ReadPage(
    LocalRegister &local, const SearchCriteria &criteria, const SearchOrder &order, qint64 page, qint64 count)
{
    const qint64 offset = page * RowsPerPage;
    const qint64 end = std::min(offset + RowsPerPage, count);
    if (count < 0 || count - end >= offset)
        return local.Page(criteria, order, offset, RowsPerPage);
    std::vector<Registration> rows
        = local.Page(criteria, SearchOrder { order.column, !order.descending }, count - end, int(end - offset));
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void ResultTableModel::PageRead(qint64 page, const std::vector<Registration> &rows)
{
    // The first page, read before the count, shows its rows at once.
    const bool firstBeforeCount = m_count < 0 && page == 0 && !rows.empty();
    if (firstBeforeCount)
        beginInsertRows({}, 0, int(rows.size()) - 1);
    m_pages.insert(page, QList<Registration>(rows.begin(), rows.end()));
    if (firstBeforeCount) {
        m_firstRows = int(rows.size());
        endInsertRows();
    }
    m_pageUse.removeAll(page);
    m_pageUse.append(page);
    while (m_pageUse.size() > PagesKept) {
        const qint64 oldest = m_pageUse.takeFirst();
        m_pages.remove(oldest);
        m_requested.remove(oldest);
    }
    const int first = int(page * RowsPerPage);
    const int last = std::min(first + RowsPerPage, rowCount()) - 1;
    if (last >= first)
        emit dataChanged(this->index(first, 0), this->index(last, RegistrationColumnCount - 1));
    emit rowsRead();
}
