#include "localregister/ResultTableModel.h"

#include "localregister/SearchRunner.h"

#include <QCoreApplication>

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
    const SearchCriteria criteria = m_criteria;
    m_runner.Read<qint64>([criteria](LocalRegister &local) { return local.Count(criteria); },
        [this](const qint64 &count) {
            beginResetModel();
            m_count = count;
            endResetModel();
            emit counted(count);
        });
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
    const int after = int(std::min<qint64>(count, std::numeric_limits<int>::max()));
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

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_count < 0 ? 0 : int(std::min<qint64>(m_count, std::numeric_limits<int>::max()));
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
    if (!registration) {
        RequestPage(index.row() / RowsPerPage);
        return {};
    }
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
    if (m_requested.contains(page))
        return;
    m_requested.insert(page);
    const SearchCriteria criteria = m_criteria;
    const SearchOrder order = m_order;
    auto *self = const_cast<ResultTableModel *>(this);
    m_runner.Read<std::vector<Registration>>(
        [criteria, order, page](
            LocalRegister &local) { return local.Page(criteria, order, page * RowsPerPage, RowsPerPage); },
        [self, page](const std::vector<Registration> &rows) { self->PageRead(page, rows); });
}

void ResultTableModel::PageRead(qint64 page, const std::vector<Registration> &rows)
{
    m_pages.insert(page, QList<Registration>(rows.begin(), rows.end()));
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
