#pragma once

#include <QString>
#include <optional>

// The style the program starts in.
inline const QString TurquoiseGray = QStringLiteral("Turquoise Gray");

// Draws every control in Fusion, the style the style sheets are written over, so that the window
// looks the same on every platform: under the sheet the platform's own style (Windows' native look,
// a desktop's theme) would draw whatever the sheet leaves to it. Call it before TrySetStyle.
void SelectBaseStyle();

// The style sheet of a style the program carries, found by name without regard to case.
std::optional<QString> FindStyleSheet(const QString &name);

// Selects the named style for the whole application; call it before any window is created. When
// no style has the name and showErrorMessage is set, the box "Style '%s' not found" (title
// "Error", error icon, one "&Close" button) is shown, and the application keeps its default look.
bool TrySetStyle(const QString &name, bool showErrorMessage);
