#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The rules of the range query that every front end follows: how a registration number is formed,
// which cell of a number-lookup page is listed, which listed texts are kept for saving.

// The message with which a range whose start lies above its end is refused.
inline const QString StartAboveEndMessage = QStringLiteral("开始不能大于结束");

// The start and end values of one range.
struct RangeBounds {
    qint32 start = 0;
    qint32 end = 0;

    // end - start + 1, counted in 64 bits: from -2147483648 to 2147483647 there are 2^32 pages.
    // Below 1 when the start lies above the end.
    qint64 PageCount() const { return qint64(end) - start + 1; }
    // The running number of the page at the offset (0 for the first page).
    qint32 RunningNumber(qint64 pageOffset) const { return qint32(start + pageOffset); }
};

// Parses the end text first, then the start text, by StrToInt, so that when both are invalid the
// error names the end's text. Does not test their order.
RangeBounds ParseRangeBounds(const QString &startText, const QString &endText);

// The decimal text of the running number filled with zeros on the left to six characters; a minus
// sign counts as a character ("0000-5"), and longer texts stay as they are.
QString ZeroFilledNumberText(qint32 runningNumber);

// The fixed value, exactly as given, followed by the zero-filled number text.
QString RegistrationNumber(const QString &fixedValue, qint32 runningNumber);

// The text of the page's third result cell, the one the range query lists; nothing when the page
// has fewer than three.
std::optional<QString> ListedCellText(const QString &page);

// Whether a listed text is kept for saving: it contains "北京".
bool IsKeptEntry(const QString &listedText);
