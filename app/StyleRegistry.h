#pragma once

#include <QString>
#include <optional>

// The style the program starts in.
inline const QString TurquoiseGray = QStringLiteral("Turquoise Gray");

// The style sheet of a style the program carries, found by name without regard to case.
std::optional<QString> FindStyleSheet(const QString &name);

// Selects the named style for the whole application; call it before any window is created. When
// no style has the name and showErrorMessage is set, the box "Style '%s' not found" (title
// "Error", error icon, one "&Close" button) is shown, and the application keeps its default look.
bool TrySetStyle(const QString &name, bool showErrorMessage);
