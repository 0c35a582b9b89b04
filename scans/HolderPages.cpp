#include "scans/HolderPages.h"

#include "scans/PageRecording.h"
#include "scans/ResultPage.h"

#include <QCoreApplication>
#include <QSet>

namespace
{

class HolderPagesReader
{
public:
    explicit HolderPagesReader(const HolderPagesRun &run)
        : m_run(run)
    {
    }

    HolderPagesRead Read()
    {
        try {
            m_read.end = ReadPages();
        } catch (const TallimarError &error) {
            m_read.end = HolderPagesEnd::Failed;
            m_read.failure = OneLine(error.Message());
        }
        return std::move(m_read);
    }

private:
    HolderPagesEnd ReadPages()
    {
        for (int page = 1; page <= m_run.mostPages; ++page) {
            if (page > 1 && (m_run.stop.Requested() || !m_run.wait(m_run.pause.Next())))
                return HolderPagesEnd::Interrupted;
            const std::optional<QString> text = Fetch(page);
            if (!text)
                return HolderPagesEnd::Interrupted;
            CheckShape(page, *text);
            const std::vector<HolderRegistration> listed = HolderRegistrations(*text);
            NoteUnrecorded(listed);
            RecordHolderPage(m_run.local, m_run.serviceBase, m_run.holderName, page, *text, m_run.note);
            m_read.pagesRead = page;
            if (m_run.pageRead)
                m_run.pageRead(page);
            const bool anyNew = TakeNew(listed);
            if (listed.size() < RegistrationsPerHolderPage)
                return HolderPagesEnd::LastPage;
            if (!anyNew)
                return HolderPagesEnd::RepeatedPage;
        }
        return HolderPagesEnd::PageLimit;
    }

    QString What(int page) const
    {
        return QCoreApplication::translate("HolderPages", "result page %1 of the holder lookup of %2")
            .arg(QString::number(page), m_run.holderName);
    }

    std::optional<QString> Fetch(int page)
    {
        const QString what = What(page);
        return FetchPatiently(m_run.pages,
            HolderResultPageAddress(m_run.holderName, m_run.codePage, m_run.serviceBase, page), what, m_run.retryWaits,
            m_run.wait, m_run.note);
    }

    // A page that is not the register's whole result page is a failed fetch: its registrations, and
    // whether more pages follow, cannot be told. One whose detail cells do not line up with its
    // numbers would put details under the wrong registrations.
    void CheckShape(int page, const QString &text) const
    {
        if (!IsWholeResultPage(text))
            throw PageFetchError(What(page),
                QCoreApplication::translate("HolderPages", "the reply is not a whole result page of the register."));
        if (!DetailCellsLineUp(text))
            throw TallimarError(QCoreApplication::translate("HolderPages",
                "%1 did not have the expected shape: its detail cells do not line up with its registration "
                "numbers, so nothing of it is recorded.")
                                    .arg(What(page)));
    }

    // Asked before the page is recorded, which makes them known.
    void NoteUnrecorded(const std::vector<HolderRegistration> &listed)
    {
        if (!m_run.unrecordedNumbers)
            return;
        for (const HolderRegistration &registration : listed)
            if (!m_had.contains(registration.number) && m_run.unrecordedNumbers(registration.number))
                m_read.firstRecorded.insert(registration.number);
    }

    // Adds the registrations not had yet; whether there was any.
    bool TakeNew(const std::vector<HolderRegistration> &listed)
    {
        bool anyNew = false;
        for (const HolderRegistration &registration : listed) {
            if (m_had.contains(registration.number))
                continue;
            m_had.insert(registration.number);
            m_read.registrations.push_back(registration);
            anyNew = true;
        }
        return anyNew;
    }

    const HolderPagesRun &m_run;
    HolderPagesRead m_read;
    QSet<QString> m_had;
};

} // namespace

HolderPagesRead ReadHolderPages(const HolderPagesRun &run)
{
    return HolderPagesReader(run).Read();
}
