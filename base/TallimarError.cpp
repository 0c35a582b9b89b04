#include "base/TallimarError.h"

TallimarError::TallimarError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString TallimarError::Message() const
{
    return QString::fromUtf8(what());
}

QString InnermostMessage(const std::exception &error)
{
    const QString own = QString::fromUtf8(error.what());
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception &cause) {
        const QString inner = InnermostMessage(cause);
        return inner.isEmpty() ? own : inner;
    } catch (...) {
    }
    return own;
}
