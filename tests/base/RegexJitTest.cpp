// A program of the tool that runs Qt's regular expressions on threads that end before it does:
// on Windows such a thread would free Qt's per-thread JIT stack from freed memory and leave the
// program unable to end (base/RegexJitWindows.cpp). The probe is such a program, run with each
// setting of QT_ENABLE_REGEXP_JIT a user may have.
#include "RegexJitTestPlatform.h"
#include "support/QtPrinters.h"

#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace
{

constexpr char JitVariable[] = "QT_ENABLE_REGEXP_JIT";

struct JitSetting {
    const char *name;
    // Nothing: the variable is not set.
    std::optional<QByteArray> variable;
    bool environmentAllowsTheJit;
};

void PrintTo(const JitSetting &setting, std::ostream *out)
{
    *out << setting.name;
}

const JitSetting Settings[] = {
    { "Unset", std::nullopt, true },
    { "AsksForTheJit", QByteArrayLiteral("1"), true },
    { "TurnsTheJitOff", QByteArrayLiteral("0"), false },
};

// The probe's "name value" lines.
QMap<QByteArray, QByteArray> Lines(const QByteArray &output)
{
    QMap<QByteArray, QByteArray> lines;
    for (const QByteArray &line : output.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype space = trimmed.indexOf(' ');
        if (space > 0)
            lines.insert(trimmed.left(space), trimmed.mid(space + 1));
    }
    return lines;
}

class RegexJitTest : public testing::TestWithParam<JitSetting>
{
};

TEST_P(RegexJitTest, ThreadsThatMatchedEndAndSoDoesTheProgram)
{
    const JitSetting &setting = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(JitVariable));
    if (setting.variable)
        environment.insert(QString::fromLatin1(JitVariable), QString::fromLatin1(*setting.variable));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(TALLIMAR_REGEX_JIT_PROBE), {});
    const bool ended = probe.waitForFinished(60000);
    if (!ended) {
        probe.kill();
        probe.waitForFinished(10000);
    }
    const QByteArray output = probe.readAllStandardOutput();
    ASSERT_TRUE(ended) << "the probe did not end within a minute; it wrote: " << output.toStdString();
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.exitCode(), 0);

    const QMap<QByteArray, QByteArray> lines = Lines(output);
    EXPECT_EQ(lines.value("threads"), QByteArray("1"));
    // The programs the tool starts see the environment it was given.
    const QByteArray given = setting.variable.value_or(QByteArrayLiteral("<unset>"));
    EXPECT_EQ(lines.value("variable"), given);
    EXPECT_EQ(lines.value("system-variable"), given);
    ASSERT_TRUE(lines.contains("pcre2-jit")) << output.toStdString();
    const bool jitRuns
        = ProgramsLeaveTheJitToTheEnvironment && setting.environmentAllowsTheJit && lines.value("pcre2-jit") == "1";
    EXPECT_EQ(lines.value("deep-match"), QByteArray(jitRuns ? "0" : "1"));
}

INSTANTIATE_TEST_SUITE_P(
    , RegexJitTest, testing::ValuesIn(Settings), [](const auto &info) { return std::string(info.param.name); });

} // namespace
