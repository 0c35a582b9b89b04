#pragma once

class QWidget;

// How assistive technology (AT-SPI, UI Automation) sees the window: Form1 is a window named by its
// title and busy while a query holds it, StatusBar1 a status bar named by its text. Installed once, before the window
// is made.
void InstallWindowAccessibility();

// Tells assistive technology that the window became busy (a query holds it) or idle again.
void AnnounceBusyChange(QWidget &window);
