#include "cli/OnNewCommand.h"

#include "cli/UsageError.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

const QString Probe = QStringLiteral(TALLIMAR_ON_NEW_PROBE);

// The command line of the probe that records into base and ends with status, then the words.
QString ProbeCommand(const QString &base, const QString &status, const QString &words = {})
{
    return u'"' + QDir::toNativeSeparators(Probe) + QStringLiteral("\" \"") + base + QStringLiteral("\" ") + status
        + u' ' + words;
}

// The program gets the JSON lines as its standard input and their count in TALLIMAR_NEW_COUNT;
// the command's words are split as documented, and what looks like a shell's expansion stays
// text, since no shell runs.
TEST(OnNewCommandTest, ProgramGetsTheLinesTheCountAndItsWords)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("got it"));
    const QByteArray lines = "{\"registrationNumber\":\"2013SR0000001\",\"cell\":\"$(touch x) `id`\"}\n"
                             "{\"registrationNumber\":\"2013SR0000002\",\"cell\":null}\n";
    const QString words
        = QStringLiteral("plain \"two words\" \"a \"\"\"quote\"\"\"\" $(touch %1) *").arg(dir.filePath("x"));
    const QString said = RunOnNewCommand(ParseOnNewCommand(ProbeCommand(base, "0", words)), lines, 2);
    EXPECT_EQ(said, QStringLiteral("--on-new: %1 exited with status 0.").arg(QDir::toNativeSeparators(Probe)));
    EXPECT_EQ(TestFiles::Contents(base + ".stdin"), lines);
    EXPECT_EQ(TestFiles::Contents(base + ".count"), "2");
    EXPECT_EQ(TestFiles::Contents(base + ".args"),
        "plain\ntwo words\na \"quote\"\n$(touch\n" + dir.filePath("x").toUtf8() + ")\n*\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
}

// A notifier that fails, cannot start or hangs is told of; it never throws into the run.
TEST(OnNewCommandTest, FailuresAreToldAndNeverThrown)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("n"));
    const QString shown = QDir::toNativeSeparators(Probe);
    struct Case {
        const char *name;
        QString command;
        QString said;
    };
    const Case cases[] = {
        { "failing", ProbeCommand(base, "3"), QStringLiteral("--on-new: %1 exited with status 3.").arg(shown) },
        { "missing", QStringLiteral("\"%1\"").arg(dir.filePath("no-such-program")),
            QStringLiteral("--on-new: %1 could not be started: ").arg(dir.filePath("no-such-program")) },
        { "hanging", ProbeCommand(base, "hang"),
            QStringLiteral("--on-new: %1 did not end within 0 minutes and was stopped.").arg(shown) },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString said = RunOnNewCommand(ParseOnNewCommand(row.command), "{}\n", 1, 500ms);
        EXPECT_TRUE(said.startsWith(row.said)) << said.toStdString();
    }
}

TEST(OnNewCommandTest, CommandWithoutAProgramIsRefused)
{
    for (const QString &text : { QString(), QStringLiteral("   "), QStringLiteral("\"\"") }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(ParseOnNewCommand(text), UsageError);
    }
}

} // namespace
