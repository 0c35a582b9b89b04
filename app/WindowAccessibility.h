#pragma once

// How assistive technology (AT-SPI, UI Automation) sees the window: Form1 is a window named by its
// title, StatusBar1 a status bar named by its text. Installed once, before the window is made.
void InstallWindowAccessibility();
