#pragma once

#include <QByteArray>
#include <QString>

// The standard output and error of tallimar-cli as the platform gives them
// (ConsolePosix.cpp, ConsoleWindows.cpp).
enum class StandardStream { Output, Error };

// Whether the stream is a terminal (a console window on Windows) rather than a file or a pipe.
bool IsTerminal(StandardStream stream);

// Text for a person: on a terminal as that terminal shows it (Chinese included, whatever the
// console's code page), to a file or pipe in the encoding that readers of the platform's consoles
// expect (UTF-8 on POSIX systems; the console's output code page on Windows, else the ANSI one).
void WriteText(StandardStream stream, const QString &text);

// The bytes unchanged, with no line-end translation.
void WriteBytes(StandardStream stream, const QByteArray &bytes);
