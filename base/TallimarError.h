#pragma once

#include <QString>
#include <stdexcept>

// An error whose message is exactly the text the user sees in the error box (before the box's
// "." rule). Wrapping errors keep their cause with std::throw_with_nested.
class TallimarError : public std::runtime_error
{
public:
    explicit TallimarError(const QString &message);

    QString Message() const;
};

// The innermost message of an error's cause chain, or the outer message where the innermost one
// is empty. Errors that are not TallimarError contribute their what() read as UTF-8.
QString InnermostMessage(const std::exception &error);
