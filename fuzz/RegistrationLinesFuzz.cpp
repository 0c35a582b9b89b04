// The JSON-lines reader of `register import` over arbitrary files. A file is either refused with a
// TallimarError or read whole; every registration read must come back unchanged through the line
// the export writes for it, so that a register exported and imported again is the same register.
#include "records/RegistrationLines.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

// Kept out of line, so that a crash's stack names the line of the property that failed.
[[gnu::noinline]] void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRoundTrip(const Registration &registration)
{
    const QByteArray line = RegistrationJsonLine(registration);
    Require(line.endsWith('\n') && line.count('\n') == 1);
    Registration again;
    try {
        again = ParseRegistrationJsonLine(QByteArrayView(line).chopped(1));
    } catch (const TallimarError &) {
        Require(false);
    }
    Require(again == registration);
    Require(RegistrationJsonLine(again) == line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    std::vector<Registration> read;
    try {
        const qint64 count
            = ReadRegistrationLines(file, QStringLiteral("fuzz"), [&](const Registration &r) { read.push_back(r); });
        Require(count == static_cast<qint64>(read.size()));
    } catch (const TallimarError &) {
        // A refused file; what was read before the bad line is still checked.
    }
    for (const Registration &registration : read)
        CheckRoundTrip(registration);
    return 0;
}
