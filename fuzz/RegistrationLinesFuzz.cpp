// The JSON-lines reader of `register import` over arbitrary files. A file is either refused with a
// TallimarError or read whole; every registration read must come back unchanged through the line
// the export writes for it, so that a register exported and imported again is the same register.
// Every line read without the JSON reader (ReadWrittenLine) must be read by it to the same
// registration, and written again to the same bytes.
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

// The input's lines that the line reader takes as written by this program.
void CheckWrittenLines(const QByteArray &bytes)
{
    for (const QByteArray &line : bytes.split('\n')) {
        const std::optional<RegistrationRowView> row = ReadWrittenLine(line);
        if (!row)
            continue;
        Registration read;
        try {
            read = ParseRegistrationJsonLine(line);
        } catch (const TallimarError &) {
            Require(false);
        }
        Require(RegistrationBytes(read).View().number == row->number);
        QByteArray again;
        AppendRegistrationJsonLine(again, *row);
        Require(again == RegistrationJsonLine(read));
        Require(again == line + '\n');
    }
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
    CheckWrittenLines(bytes);
    return 0;
}
