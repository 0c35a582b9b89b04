#include "cli/ChildLanguage.h"

// A Windows program takes its languages from the user's settings (GetUserPreferredUILanguages),
// which a test does not change: the tests that need another language are skipped there.
bool SetChildLanguage(QProcess &, const LocaleVariables &)
{
    return false;
}
