#pragma once

class QString;
class QWidget;

// Asks the desktop to open the file in the program registered for its type, on behalf of the
// window. The program does not wait for it and does not examine the result: a file that cannot be
// opened shows nothing of ours.
void ShellOpen(QWidget &owner, const QString &file);
