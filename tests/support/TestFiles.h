#pragma once

#include <QByteArray>
#include <QString>

// Whole files as the tests set them up and read them back, the same for every test framework:
// a write says whether it succeeded (ASSERT_TRUE or QVERIFY at the call), a read that finds no file
// says so in the bytes it compares.
namespace TestFiles
{
// What Contents gives for a file that cannot be read: a comparison shows it, and no file's bytes
// are mistaken for it.
inline const QByteArray NoFile = QByteArrayLiteral("<no file>");

// The file's bytes; NoFile when it cannot be opened for reading.
QByteArray Contents(const QString &path);

// Creates or truncates the file and writes the bytes; false unless every byte was written.
[[nodiscard]] bool Write(const QString &path, const QByteArray &bytes);
} // namespace TestFiles
