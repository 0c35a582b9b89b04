#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts in the language of the system's locale, as the platform's boxes speak the user's
// language: the standard buttons of the question and error boxes, the save dialog. They come from
// the translations installed with Qt; where the language has none, Qt's English stays. The
// window's own texts are Chinese and are not translated.
void InstallQtTranslations(QCoreApplication &application);

// A terminal program's own texts in the first of the user's interface languages it has a
// catalogue for (":/i18n/<catalogue>_<language>.qm", built from the .ts files in the tree), as Qt
// programs choose: the user's UI languages on Windows; LANGUAGE, LC_ALL, LC_MESSAGES and LANG on
// Linux. Qt's own texts (the command-line parser's messages) follow in that same language, so
// that one run never mixes two. Gives the language taken ("en" where none is, or none of the
// user's languages has a catalogue).
QString InstallProgramTranslations(QCoreApplication &application, const QString &catalogue);
