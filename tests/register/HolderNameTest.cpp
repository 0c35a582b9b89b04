#include "register/HolderName.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{

struct HolderCase {
    const char *name;
    QString holderText;
    int codePage;
    QString expected;
};

std::ostream &operator<<(std::ostream &out, const HolderCase &row)
{
    return out << row.name;
}

const HolderCase HolderCases[] = {
    { "Empty", QString(), CodePage::Gbk, QString() },
    { "OnlySpacesTabsAndLineBreaks", QStringLiteral(" \t\r\n \x01"), CodePage::Gbk, QString() },
    { "SpacesAndTabsAtTheEndsAreTrimmed", QStringLiteral(" \tACME Ltd\t \r\n"), CodePage::Gbk,
        QStringLiteral("ACME%20Ltd") },
    { "TabInside", QStringLiteral("ACME\tLtd"), CodePage::Gbk, QStringLiteral("ACME%09Ltd") },
    { "ControlCharacterInside", QStringLiteral("A\x01Z"), CodePage::Gbk, QStringLiteral("A%01Z") },
    { "IdeographicSpaceAtTheEndsStays", QStringLiteral("\u3000北京\u3000"), CodePage::Gbk,
        QStringLiteral("%A1%A1%B1%B1%BE%A9%A1%A1") },
    { "NoBreakSpaceAtTheEndsStays", QStringLiteral("\u00A0A\u00A0"), CodePage::Latin1, QStringLiteral("%A0A%A0") },
    { "ChineseTakesTwoEscapesEach", QStringLiteral("软件"), CodePage::Gbk, QStringLiteral("%C8%ED%BC%FE") },
    // 網 is 0xBE 0x57 and 絡 0xBD 0x6A in GBK: the second bytes are "W" and "j".
    { "SecondByteBelow0x80StaysPlain", QStringLiteral("網絡"), CodePage::Gbk, QStringLiteral("%BEW%BDj") },
    // The code page's best fit: superscript two is written as the digit.
    { "BestFitMapping", QStringLiteral("v\u00B2"), CodePage::Gbk, QStringLiteral("v2") },
    { "UnmappableBecomesQuestionMark", QStringLiteral("A\u0E01B"), CodePage::Gbk, QStringLiteral("A?B") },
    { "EscapeSetBelow0x80", QStringLiteral("a+b%c#d*e<f>g"), CodePage::Gbk,
        QStringLiteral("a%2Bb%25c%23d%2Ae%3Cf%3Eg") },
    { "AmpersandEqualsAndPunctuationPass", QStringLiteral("A&B=C?/:;,\"'"), CodePage::Gbk,
        QStringLiteral("A&B=C?/:;,\"'") },
    { "LettersDigitsHyphenFullStopPass", QStringLiteral("Acme-2.0"), CodePage::Gbk, QStringLiteral("Acme-2.0") },
    { "DeletePasses", QStringLiteral("A\x7FZ"), CodePage::Gbk, QStringLiteral("A\x7FZ") },
};

class EncodeHolderNameTest : public testing::TestWithParam<HolderCase>
{
};

TEST_P(EncodeHolderNameTest, EncodesForTheHolderLookup)
{
    EXPECT_EQ(EncodeHolderName(GetParam().holderText, GetParam().codePage), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Holders, EncodeHolderNameTest, testing::ValuesIn(HolderCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PercentEncodeAnsiTest, EscapesControlBytesHighBytesAndTheSevenCharacters)
{
    const QByteArray bytes("\x00\x09\x1F\x20\x21\x7E\x7F\x80\xA1\xFF", 10);
    EXPECT_EQ(PercentEncodeAnsi(bytes), QStringLiteral("%00%09%1F%20!~\x7F%80%A1%FF"));
    EXPECT_EQ(PercentEncodeAnsi(" #%*+<>"), QStringLiteral("%20%23%25%2A%2B%3C%3E"));
}

TEST(PercentEncodeAnsiTest, PassesEveryOtherPrintableByte)
{
    const QByteArray printable("!\"$&'(),-./0123456789:;=?@AZ[\\]^_`az{|}~");
    EXPECT_EQ(PercentEncodeAnsi(printable), QString::fromLatin1(printable));
    EXPECT_EQ(PercentEncodeAnsi(QByteArray()), QString());
}

} // namespace
