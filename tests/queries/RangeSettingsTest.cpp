#include "queries/RangeSettings.h"

#include "FakeForm.h"
#include "base/CodePage.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using Field = FormOperations::Field;

class RangeSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The design texts of the window, which a load must never leave visible.
        form.fields = { { Field::Edtc, QStringLiteral("2013SR0") }, { Field::Edtb, QStringLiteral("60565") },
            { Field::Edte, QStringLiteral("60569") } };
    }

    QTemporaryDir m_dir;
    const QString configPath = m_dir.filePath(QStringLiteral("cfg.ini"));
    FakeForm form;
};

TEST_F(RangeSettingsTest, LoadWithoutFileEmptiesAllThreeFields)
{
    LoadRangeFields(form, configPath, CodePage::Gbk);

    EXPECT_EQ(form.log, QStringList({ "set:edtc=", "set:edtb=", "set:edte=" }));
    EXPECT_FALSE(QFile::exists(configPath));
}

TEST_F(RangeSettingsTest, LoadReplacesEveryFieldAndEmptiesMissingKeys)
{
    // Section and key names match without regard to case.
    ASSERT_TRUE(TestFiles::Write(configPath, "[other]\r\nc=no\r\n[TAG]\r\nB=7\r\n"));

    LoadRangeFields(form, configPath, CodePage::Gbk);

    EXPECT_EQ(form.log, QStringList({ "set:edtc=", "set:edtb=7", "set:edte=" }));
}

TEST_F(RangeSettingsTest, StoredTextsComeBackAsTyped)
{
    form.fields = { { Field::Edtc, QStringLiteral(" 2014SR北京 ") }, { Field::Edtb, QStringLiteral("60565 ") },
        { Field::Edte, QStringLiteral("abc") } };

    StoreRangeFields(form, configPath, CodePage::Gbk);
    // The keys of a new file are written in the order c, b, e, in the code page.
    EXPECT_EQ(TestFiles::Contents(configPath),
        "[tag]\r\nc= 2014SR\xB1\xB1\xBE\xA9 \r\nb=60565 \r\ne=abc\r\n"); // 北京 in GBK

    FakeForm shown;
    LoadRangeFields(shown, configPath, CodePage::Gbk);
    EXPECT_EQ(shown.fields, form.fields);
}

TEST_F(RangeSettingsTest, StoreReplacesTheKeysInPlace)
{
    ASSERT_TRUE(TestFiles::Write(configPath, "[tag]\r\ne=1\r\nb=2\r\nc=3\r\n[other]\r\nx=y\r\n"));

    const ConfigIni settings = StoreRangeFields(form, configPath, CodePage::Gbk);

    EXPECT_EQ(settings.FileName(), configPath);
    EXPECT_EQ(TestFiles::Contents(configPath), "[tag]\r\ne=60569\r\nb=60565\r\nc=2013SR0\r\n[other]\r\nx=y\r\n");
}

TEST_F(RangeSettingsTest, StoreThatCannotWriteNamesTheFile)
{
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/cfg.ini"));
    try {
        StoreRangeFields(form, unwritable, CodePage::Gbk);
        FAIL() << "the store succeeded";
    } catch (const IniFileError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Unable to write to ") + unwritable);
    }
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("missing"))).exists());
}

} // namespace
