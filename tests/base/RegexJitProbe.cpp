// A program of the tool in miniature for RegexJitTest: Qt's regular expressions on a QThread and
// on a std::thread, both ended before the program ends, and what it sees of the JIT. It prints
//   threads <1 when both threads split their list, else 0>
//   variable <QT_ENABLE_REGEXP_JIT as the program reads it, or <unset>>
//   system-variable <the same in the environment the system gives the programs it starts>
//   pcre2-jit <1 when PCRE2 was built with its JIT, else 0>
//   deep-match <1 when a match beyond the reach of Qt's JIT stacks succeeds, else 0>
// and then returns 0; a program that ends in its thread's exit or hangs at its own fails the test.
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <cstdint>
#include <cstdio>
#include <thread>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace
{

// The first match on a thread is where Qt makes its JIT stack for the thread, when it uses the JIT.
bool SplitsAList()
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return QStringLiteral("a, b c").split(separators, Qt::SkipEmptyParts) == QStringList { "a", "b", "c" };
}

// A capturing group repeated 100,000 times backtracks through more than the largest JIT stack Qt
// gives a thread (512 KiB), and through far less than PCRE2's interpreter may use: the match
// succeeds exactly when the JIT does not run it.
bool DeepMatchSucceeds()
{
    static const QRegularExpression pairs(QStringLiteral("^(a|b)*$"));
    return pairs.match(QStringLiteral("ab").repeated(50000)).hasMatch();
}

bool PcreHasJit()
{
    std::uint32_t jit = 0;
    pcre2_config(PCRE2_CONFIG_JIT, &jit);
    return jit != 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    bool onQThread = false;
    QThread *thread = QThread::create([&onQThread] { onQThread = SplitsAList(); });
    thread->start();
    thread->wait();
    delete thread;
    bool onStdThread = false;
    std::thread([&onStdThread] { onStdThread = SplitsAList(); }).join();

    const char *const variable = "QT_ENABLE_REGEXP_JIT";
    std::printf("threads %d\n", int(onQThread && onStdThread));
    std::printf("variable %s\n", qEnvironmentVariableIsSet(variable) ? qgetenv(variable).constData() : "<unset>");
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    std::printf("system-variable %s\n",
        system.contains(QLatin1String(variable)) ? qPrintable(system.value(QLatin1String(variable))) : "<unset>");
    std::printf("pcre2-jit %d\n", int(PcreHasJit()));
    std::printf("deep-match %d\n", int(DeepMatchSucceeds()));
    std::fflush(stdout);
    return 0;
}
