// End to end: the register client fetches list pages from the register simulator, decodes them
// from GBK by their meta declaration and cuts them into cells, as the two queries do.

#include "base/TallimarError.h"
#include "register/HolderName.h"
#include "register/HttpClient.h"
#include "register/RegisterAddress.h"
#include "register/cells/CellExtraction.h"
#include "support/QtPrinters.h"
#include "support/RegisterSimulator.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

// What the simulator reports at the top of every page.
struct PageReport {
    int connection = 0;
    int request = 0;
    QString cookie;
    QString session;
};

PageReport ReportOf(const QString &page)
{
    static const QRegularExpression comment(
        QStringLiteral(R"re(<!-- connection (\d+) request (\d+) cookie "([^"]*)" session (\w+) -->)re"));
    const auto match = comment.match(page);
    if (!match.hasMatch())
        return {};
    return { match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3), match.captured(4) };
}

QStringList CellTexts(const QString &page, CellKind cell)
{
    QStringList texts;
    for (const QString &match : MatchValues(page, cell))
        texts.append(CellText(match));
    return texts;
}

TEST(SimulatorEndToEndTest, NumberLookupsGiveTheHolderAsThirdCellOnOneConnection)
{
    RegisterSimulator simulator;
    HttpClient client;
    int request = 0;
    for (const QString number :
        { "2013SR0060565", "2013SR0060566", "2013SR0060567", "2013SR0060568", "2013SR0060569", "2013SR0000001" }) {
        SCOPED_TRACE(number.toStdString());
        const auto *registration = SimulatedRegistration(number);
        ASSERT_NE(registration, nullptr);
        const QString page = client.FetchListPage(NumberLookupAddress(number, simulator.ServiceBase()));
        const QStringList cells = CellTexts(page, CellKind::Number);
        ASSERT_EQ(cells.size(), 3);
        EXPECT_EQ(cells[2], SimulatedHolderCell(*registration));
        const PageReport report = ReportOf(page);
        EXPECT_EQ(report.connection, 1);
        EXPECT_EQ(report.request, ++request);
    }
}

TEST(SimulatorEndToEndTest, UnknownNumberGivesNoCell)
{
    RegisterSimulator simulator;
    HttpClient client;
    const QString page = client.FetchListPage(NumberLookupAddress("2013SR0999999", simulator.ServiceBase()));
    EXPECT_TRUE(page.contains(QStringLiteral("没有找到相关记录")));
    EXPECT_EQ(MatchValues(page, CellKind::Number), QStringList());
}

struct HolderCase {
    const char *name;
    QString holder;
    // Registrations on the page, pinned: a register that no longer had the holder would give two
    // empty lists that agree.
    qsizetype registrations;
};

std::ostream &operator<<(std::ostream &out, const HolderCase &row)
{
    return out << row.name;
}

const HolderCase HolderCases[] = {
    // GBK second bytes below 0x80 travel as plain characters ("%C8A%D3%8D%BEW%BDj...").
    { "TraditionalCharacters", QStringLiteral("香港華訊網絡科技有限公司"), 40 },
    { "LatinNameWithSpaces", QStringLiteral("  Northwind Software Co., Ltd. "), 40 },
    { "BeijingHolder", QString::fromStdString(SimulatedRegister().front().holder), 6 },
    { "UnknownHolder", QStringLiteral("不存在的软件公司"), 0 },
};

class HolderLookupTest : public testing::TestWithParam<HolderCase>
{
};

TEST_P(HolderLookupTest, GivesNumberAndSevenDetailCellsPerRegistration)
{
    RegisterSimulator simulator;
    HttpClient client;
    const QString encoded = EncodeHolderName(GetParam().holder, CodePage::Gbk);
    const QString page = client.FetchListPage(HolderLookupAddress(encoded, simulator.ServiceBase()));

    QStringList numbers;
    QStringList details;
    for (const auto *registration : SimulatedHolderPage(GetParam().holder.trimmed())) {
        numbers.append(QString::fromStdString(registration->number));
        details.append(SimulatedDetailTexts(*registration));
    }
    EXPECT_EQ(numbers.size(), GetParam().registrations);
    EXPECT_EQ(CellTexts(page, CellKind::HolderNumber), numbers);
    EXPECT_EQ(CellTexts(page, CellKind::HolderDetail), details);
}

INSTANTIATE_TEST_SUITE_P(Holders, HolderLookupTest, testing::ValuesIn(HolderCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SimulatorEndToEndTest, HolderWithMoreThanOnePageGivesFortyRows)
{
    const QString holder = QStringLiteral("香港華訊網絡科技有限公司");
    ASSERT_EQ(SimulatedHolderPage(holder).size(), 40U);
    RegisterSimulator simulator;
    HttpClient client;
    const QString page
        = client.FetchListPage(HolderLookupAddress(EncodeHolderName(holder, CodePage::Gbk), simulator.ServiceBase()));
    EXPECT_EQ(MatchValues(page, CellKind::HolderNumber).size(), 40);
    EXPECT_EQ(MatchValues(page, CellKind::HolderDetail).size(), 7 * 40);
}

TEST(SimulatorEndToEndTest, SessionCookieIsSentBackFromTheSecondFetchOn)
{
    RegisterSimulator simulator;
    HttpClient client;
    const PageReport first
        = ReportOf(client.FetchListPage(NumberLookupAddress("2013SR0000001", simulator.ServiceBase())));
    EXPECT_EQ(first.cookie, QString());
    ASSERT_FALSE(first.session.isEmpty());
    // The holder query shares the client, so its lookup carries the cookie too.
    const PageReport second
        = ReportOf(client.FetchListPage(HolderLookupAddress(QStringLiteral("ACME"), simulator.ServiceBase())));
    EXPECT_EQ(second.cookie, QStringLiteral("JSESSIONID=") + first.session);
    EXPECT_EQ(second.session, first.session);
}

TEST(SimulatorEndToEndTest, ClosedConnectionIsOpenedAnewForTheNextFetch)
{
    RegisterSimulator simulator({ QStringLiteral("--close-connections") });
    HttpClient client;
    for (int connection = 1; connection <= 3; ++connection) {
        const QString page = client.FetchListPage(NumberLookupAddress("2013SR0000002", simulator.ServiceBase()));
        const PageReport report = ReportOf(page);
        EXPECT_EQ(report.connection, connection);
        EXPECT_EQ(report.request, 1);
        EXPECT_EQ(CellTexts(page, CellKind::Number).size(), 3);
    }
}

TEST(SimulatorEndToEndTest, ErrorStatusFailsWithTheStatusLine)
{
    RegisterSimulator simulator({ QStringLiteral("--fail-status"), QStringLiteral("404") });
    HttpClient client;
    try {
        client.FetchListPage(NumberLookupAddress("2013SR0000001", simulator.ServiceBase()));
        FAIL() << "no error for status 404";
    } catch (const TallimarError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("HTTP/1.1 404 Not Found"));
    }
}

} // namespace
