#include "app/WindowPlacement.h"

#include <algorithm>

QPoint DesktopCentredPosition(const QRect &desktop, const QSize &window)
{
    // Integer division rounds towards zero, as the placement rule asks.
    const int left = desktop.left() + desktop.width() / 2 - window.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - window.height() / 2;
    return { std::max(left, desktop.left()), std::max(top, desktop.top()) };
}
