#pragma once

#include "localregister/RegistrationColumns.h"
#include "records/RegistrationSearch.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <functional>

class LocalRegister;
class SearchRunner;

// The registrations of the current search as the table shows them: the first page's rows, then the
// count's, read a page at a time as the table asks for them, so that memory stays flat however many
// match. A few pages are kept, the ones read longest ago given up first.
class ResultTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int RowsPerPage = 1000;
    static constexpr int PagesKept = 4;

    explicit ResultTableModel(SearchRunner &runner, QObject *parent = nullptr);

    // Runs the search: the table empties, shows the first page's rows, then the count's as they are
    // read.
    void SetSearch(const SearchCriteria &criteria);
    // The same search read again after the register was written (a scan's page): the rows come
    // anew where the table shows them, its place and selection kept. One count at a time, and one more after it for the
    // writes it may have missed.
    void Refresh();
    const SearchCriteria &Criteria() const { return m_criteria; }
    const SearchOrder &Order() const { return m_order; }
    // How many registrations meet the criteria; -1 while they are counted.
    qint64 Count() const { return m_count; }
    // The registration of a row whose page has been read.
    const Registration *RegistrationAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The count of the search is known.
    void counted(qint64 count);
    // A refresh found another count: the register was written.
    void recounted(qint64 count);
    // A page of rows arrived.
    void rowsRead();

private:
    void Restart();
    void Counted(qint64 count);
    static int RowsOf(qint64 count);
    void RequestPage(qint64 page) const;
    static std::vector<Registration> ReadPage(
        LocalRegister &local, const SearchCriteria &criteria, const SearchOrder &order, qint64 page, qint64 count);
    void PageRead(qint64 page, const std::vector<Registration> &rows);
    void Recounted(qint64 count);

    SearchRunner &m_runner;
    SearchCriteria m_criteria;
    SearchOrder m_order;
    qint64 m_count = -1;
    // The rows of the first page while the count is read.
    int m_firstRows = 0;
    QHash<qint64, QList<Registration>> m_pages;
    QList<qint64> m_pageUse;
    mutable QSet<qint64> m_requested;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};
