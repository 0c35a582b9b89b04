#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The first position of the window: centred on the desktop (the rectangle spanned by all
// monitors), each half in whole pixels rounded towards zero, never left of or above the desktop.
QPoint DesktopCentredPosition(const QRect &desktop, const QSize &window);
