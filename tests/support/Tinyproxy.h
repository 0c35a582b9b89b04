#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// Debian's tinyproxy as a child process on 127.0.0.1, for end-to-end runs through a real HTTP
// proxy. Its configuration is written to a temporary folder of its own; it is started by the
// constructor and stopped by the destructor. Tests skip where the program is not installed
// (scripts/install-deps installs it).
class Tinyproxy
{
public:
    // With credentials, the proxy answers 407 to every request without them (BasicAuth).
    explicit Tinyproxy(const QString &user = {}, const QString &password = {});
    ~Tinyproxy();
    Tinyproxy(const Tinyproxy &) = delete;
    Tinyproxy &operator=(const Tinyproxy &) = delete;

    // The program, or nothing where it is not installed.
    static std::optional<QString> Program();
    // Why a test skips where Program() is nothing.
    static QString MissingMessage();

    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT".
    QString Url() const;
    // Its log: one "Request ...: GET http://... HTTP/1.1" line for every request it took.
    QString Log() const;
    // How many requests it took whose line holds the text; waits a little for the log to show them.
    int RequestsHolding(const QString &text) const;

private:
    // Its log says that it has bound its port and takes connections.
    bool AcceptsConnections() const;

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
