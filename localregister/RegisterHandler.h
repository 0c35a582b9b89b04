#pragma once

#include <functional>

// The boundary of every handler of the local register's window, the one place where its errors
// are caught: an error that escapes is shown in one modal box (the window's title, the error icon,
// the platform's OK button) with its outermost message, which says what failed in the register's
// terms and quotes its cause ("… line 3: …. Nothing was imported."), as tallimar-cli writes it.
void RunRegisterHandler(const std::function<void()> &handler);
