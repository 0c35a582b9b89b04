#include "register/Errors.h"

TallimarError::TallimarError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString TallimarError::Message() const { return QString::fromUtf8(what()); }

SocketError::SocketError(int number, const QString &text)
    : TallimarError(QStringLiteral("Socket Error # %1\r\n%2").arg(number).arg(text)), m_number(number)
{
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
