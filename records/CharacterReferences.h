#pragma once

#include <QString>
#include <optional>

// The register's pages give some characters as HTML character references ("&quot;", "&amp;",
// "&#39;"), which the local register keeps as the page gave them. A search matches the text a
// reader of the page sees: the references decoded.

// The text with its character references decoded (HTML's numeric references, and the named ones
// of the characters the register's pages use: quot, amp, lt, gt, apos, nbsp, copy, reg, middot,
// ndash, mdash, lsquo, rsquo, ldquo, rdquo, hellip, times, yen); nothing where the text has none,
// so that a register keeps no second copy of a text that reads as it stands. A reference to no
// character (0, a surrogate, beyond U+10FFFF) or of another name stays as it is.
std::optional<QString> TextAsRead(const std::optional<QString> &text);
