#pragma once

class QCoreApplication;

// Qt's own texts in the language of the system's locale, as the platform's boxes speak the user's
// language: the standard buttons of the question and error boxes, the save dialog. They come from
// the translations installed with Qt; where the language has none, Qt's English stays. The
// program's own texts are not translated.
void InstallQtTranslations(QCoreApplication &application);
