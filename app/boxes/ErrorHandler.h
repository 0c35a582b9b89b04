#pragma once

#include <QString>
#include <exception>
#include <functional>

// The text of the error box: the innermost message of the error's cause chain, with a "." added
// when the text ends in a character whose code is above that of "." (a letter, a digit, ":", "?",
// a Chinese character), and none after ".", ",", "-", "!", ")" or an empty text.
QString ErrorBoxText(const std::exception &error);
QString WithClosingPeriod(const QString &message);

// The boundary of every window handler, the one place where errors are caught: an error that
// escapes the handler is shown in one modal box (application title, error icon, the platform's OK
// button, owned by the active window) and the application goes on, idle.
void RunHandler(const std::function<void()> &handler);
