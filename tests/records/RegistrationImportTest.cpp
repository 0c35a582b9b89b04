#include "records/RegistrationImport.h"

#include "LocalRegisterTestData.h"
#include "records/LocalRegister.h"
#include "records/RegistrationLines.h"
#include "base/files/WriteBarriers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using namespace LocalRegisterTestData;

QByteArray Lines(int count, int textLength = 8)
{
    QByteArray lines;
    for (int running = 1; running <= count; ++running) {
        Registration registration;
        registration.number = QStringLiteral("2020SR%1").arg(running, 7, 10, QChar(u'0'));
        DetailOf(registration.details, Detail::FullName) = QString(textLength, u'星');
        registration.firstSeen = At("2024-05-01T08:00:00Z");
        registration.lastSeen = At("2024-05-02T08:00:00Z");
        lines += RegistrationJsonLine(registration);
    }
    return lines;
}

QString ImportFailure(const QString &registerPath, const QString &linesPath)
{
    try {
        ImportRegistrations(registerPath, linesPath);
    } catch (const TallimarError &error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

struct UnreadableLines {
    const char *name;
    std::function<void(const QString &path)> make;
    const char *problem;
};

void PrintTo(const UnreadableLines &row, std::ostream *out)
{
    *out << row.name;
}

class NothingImportedTest : public ::testing::TestWithParam<UnreadableLines>
{
};

// An import that imports nothing creates no register either.
TEST_P(NothingImportedTest, LeavesNoRegisterBehind)
{
    LocalRegisterFolder folder;
    const QString lines = folder.Path(QStringLiteral("lines.jsonl"));
    GetParam().make(lines);
    const QStringList before = folder.Entries();
    const QString message = ImportFailure(folder.Path(), lines);
    EXPECT_TRUE(message.contains(QLatin1String(GetParam().problem))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1String("Nothing was imported."))) << message.toStdString();
    EXPECT_EQ(folder.Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(RegistrationImport, NothingImportedTest,
    ::testing::Values(UnreadableLines { "MissingFile", [](const QString &) {}, "lines.jsonl could not be read: " },
        UnreadableLines { "BadLine",
            [](const QString &path) { ASSERT_TRUE(TestFiles::Write(path, Lines(3) + "{\"registrationNumber\":1}\n")); },
            "lines.jsonl, line 4: registrationNumber is missing, empty or not a text" }),
    [](const ::testing::TestParamInfo<UnreadableLines> &info) { return std::string(info.param.name); });

// A full disk while the registrations are merged: the register keeps what it had, and the message
// says that nothing was imported.
TEST(RegistrationImport, FullDiskImportsNothing)
{
    LocalRegisterFolder folder;
    const QString lines = folder.Path(QStringLiteral("lines.jsonl"));
    ASSERT_TRUE(TestFiles::Write(folder.Path(QStringLiteral("first.jsonl")), Lines(2)));
    ASSERT_EQ(ImportRegistrations(folder.Path(), folder.Path(QStringLiteral("first.jsonl"))), 2);
    ASSERT_TRUE(TestFiles::Write(lines, Lines(400, 2000)));
    const qint64 size = QFileInfo(folder.Path()).size() + QFileInfo(folder.Path() + QStringLiteral("-wal")).size();
    QString message;
    {
        const WriteBarriers::FileSizeLimit limit(std::max<qint64>(size, QFileInfo(lines).size()));
        if (!limit.Holds())
            GTEST_SKIP() << limit.Why().toStdString();
        message = ImportFailure(folder.Path(), lines);
    }
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("The local register %1 could not be used: ").arg(QDir::toNativeSeparators(folder.Path()))))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1String("Nothing was imported."))) << message.toStdString();
    EXPECT_EQ(LocalRegister(folder.Path(), LocalRegisterAccess::Search).Summary().registrations, 2);
}

} // namespace
