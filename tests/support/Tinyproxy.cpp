#include "support/Tinyproxy.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <asio.hpp>
#include <chrono>
#include <stdexcept>

namespace
{

// A port that nothing listens on just now. tinyproxy takes its port from its configuration only,
// so the port is chosen here and handed over.
int FreePort()
{
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

bool Listens(int port)
{
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    std::error_code error;
    socket.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)), error);
    return !error;
}

QByteArray Configuration(int port, const QString &folder, const QString &user, const QString &password)
{
    QByteArray text = "Port " + QByteArray::number(port) + "\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\n"
        + "Allow 127.0.0.1\nLogLevel Info\nLogFile \"" + (folder + "/tinyproxy.log").toUtf8() + "\"\n";
    if (!user.isEmpty())
        text += "BasicAuth " + user.toUtf8() + ' ' + password.toUtf8() + '\n';
    return text;
}

} // namespace

std::optional<QString> Tinyproxy::Program()
{
    QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), { QStringLiteral("/usr/sbin") });
    if (program.isEmpty())
        return std::nullopt;
    return program;
}

QString Tinyproxy::MissingMessage()
{
    return QStringLiteral("tinyproxy is not installed (Debian's tinyproxy; scripts/install-deps installs it): the runs "
                          "through a real proxy are skipped");
}

Tinyproxy::Tinyproxy(const QString &user, const QString &password)
{
    const std::optional<QString> program = Program();
    if (!program)
        throw std::runtime_error(MissingMessage().toStdString());
    for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) {
        const int port = FreePort();
        QFile config(m_dir.filePath(QStringLiteral("tinyproxy.conf")));
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write tinyproxy's configuration");
        config.write(Configuration(port, m_dir.path(), user, password));
        config.close();
        QFile::remove(m_dir.filePath(QStringLiteral("tinyproxy.log")));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(*program, { QStringLiteral("-d"), QStringLiteral("-c"), config.fileName() });
        m_process.waitForStarted();
        // Another program may have taken the port since it was free: something answering on it is
        // tinyproxy only once tinyproxy says that it listens (it ends when it cannot).
        const auto listening
            = [&] { return m_process.state() == QProcess::Running && AcceptsConnections() && Listens(port); };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_process.state() == QProcess::Running && !listening() && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(20);
        if (listening())
            m_port = port;
        else {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    if (m_port == 0)
        throw std::runtime_error("tinyproxy did not start: " + m_process.readAll().toStdString());
}

Tinyproxy::~Tinyproxy()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString Tinyproxy::Url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool Tinyproxy::AcceptsConnections() const
{
    return Log().contains(QLatin1String("Accepting connections"));
}

QString Tinyproxy::Log() const
{
    QFile log(m_dir.filePath(QStringLiteral("tinyproxy.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll());
}

int Tinyproxy::RequestsHolding(const QString &text) const
{
    int count = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        count = 0;
        for (const QString &line : Log().split(u'\n'))
            if (line.contains(QLatin1String("Request (file descriptor")) && line.contains(text))
                ++count;
        if (count > 0)
            break;
        QThread::msleep(20);
    }
    return count;
}
