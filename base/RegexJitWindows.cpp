// Qt's regular expressions run without their JIT in every Windows program of the tool.
//
// With the JIT, QRegularExpression keeps a JIT stack per thread in a thread_local object, made at
// a thread's first match. The MinGW-w64 runtime of this build (GCC's emulated TLS over
// winpthreads) frees a thread's thread_local storage before it runs the destructors of the objects
// in it (GCC bug 80816), so every thread that ran a match and then ends hands PCRE2 a JIT stack
// pointer read from freed memory. Where the heap has reused that memory the destructor faults
// within winpthreads' key destructors, which hold the lock of its key table: a std::thread takes
// the program down; for a QThread the loader catches the fault in its TLS callback (Wine's does),
// the lock stays held, and the program hangs at exit in libstdc++'s DLL_PROCESS_DETACH, whose
// pthread_key_delete waits for it. Without the JIT, Qt never makes that object; the few patterns
// the tool matches (a date, a list separator, an XML declaration) lose nothing that matters.
//
// Qt reads QT_ENABLE_REGEXP_JIT once, when it compiles the process's first pattern, and patterns
// compile at their first use, which static initialization precedes. The variable is then given
// back as it was, so that the programs this one starts see the environment it was given.
#include <QByteArray>
#include <QRegularExpression>
#include <QtGlobal>

namespace
{

constexpr char JitVariable[] = "QT_ENABLE_REGEXP_JIT";

bool CompileWithoutJit()
{
    const bool wasSet = qEnvironmentVariableIsSet(JitVariable);
    const QByteArray previous = qgetenv(JitVariable);
    qputenv(JitVariable, QByteArrayLiteral("0"));
    const bool compiled = QRegularExpression(QStringLiteral("x")).isValid();
    if (wasSet)
        qputenv(JitVariable, previous);
    else
        qunsetenv(JitVariable);
    return compiled;
}

} // namespace

// Named by the link of every program that links base (see base/CMakeLists.txt), so that the linker
// takes this file, and its initialization, from the library.
extern "C" const bool TallimarRegexJitOff = CompileWithoutJit();
