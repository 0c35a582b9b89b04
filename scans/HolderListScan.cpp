#include "scans/HolderListScan.h"

#include <QSet>

namespace
{

NameLookup LookupOf(const QString &name, const HolderPagesRead &read)
{
    return { name, read.pagesRead, read.end, read.registrations };
}

class HolderListScanner
{
public:
    HolderListScanner(const HolderListRun &run, std::vector<NameLookup> &finished)
        : m_run(run)
        , m_finished(finished)
    {
    }

    HolderListRead Scan()
    {
        try {
            ScanNames();
        } catch (const TallimarError &error) {
            m_read.end = HolderListEnd::Failed;
            m_read.failure = OneLine(error.Message());
        }
        return std::move(m_read);
    }

private:
    void ScanNames()
    {
        const QStringList &names = m_run.identity.names;
        for (auto index = qsizetype(m_finished.size()); index < names.size(); ++index) {
            if (m_run.stop.Requested()) {
                m_read.end = HolderListEnd::Interrupted;
                return;
            }
            const HolderPagesRead read = ReadName(index);
            if (!read.Complete()) {
                m_read.end = read.end == HolderPagesEnd::Failed ? HolderListEnd::Failed : HolderListEnd::Interrupted;
                m_read.failure = read.failure;
                m_read.unfinished = LookupOf(names.at(index), read);
                return;
            }
            m_run.nameFinished(LookupOf(names.at(index), read));
            m_finished.push_back(LookupOf(names.at(index), read));
            // The pause follows every name, the last one included, so that runs started one after
            // another keep the register's pace too.
            if (!m_run.wait(m_run.pause.Next()) && index + 1 < names.size()) {
                m_read.end = HolderListEnd::Interrupted;
                return;
            }
        }
    }

    HolderPagesRead ReadName(qsizetype index) const
    {
        HolderPagesRun pages { m_run.pages, m_run.identity.names.at(index), m_run.codePage, m_run.identity.serviceBase,
            m_run.pause, m_run.retryWaits, m_run.wait, m_run.stop, m_run.note, m_run.local,
            m_run.identity.allPages ? MostHolderPages : 1 };
        if (m_run.pageRead)
            pages.pageRead = [this, index](int page) { m_run.pageRead(index, page); };
        return ReadHolderPages(pages);
    }

    const HolderListRun &m_run;
    std::vector<NameLookup> &m_finished;
    HolderListRead m_read;
};

} // namespace

HolderListRead ScanHolderList(const HolderListRun &run, std::vector<NameLookup> &finished)
{
    return HolderListScanner(run, finished).Scan();
}

std::vector<ListedRegistration> HolderListRegistrations(const std::vector<NameLookup> &lookups)
{
    std::vector<ListedRegistration> listed;
    QSet<QString> had;
    for (const NameLookup &lookup : lookups)
        for (const HolderRegistration &registration : lookup.registrations)
            if (!had.contains(registration.number)) {
                had.insert(registration.number);
                listed.push_back({ registration, lookup.name });
            }
    return listed;
}
