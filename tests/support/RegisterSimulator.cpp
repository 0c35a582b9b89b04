#include "support/RegisterSimulator.h"

#include "support/TestPaths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{

const QByteArray ListeningPrefix = "listening on 127.0.0.1:";

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

RegisterSimulator::RegisterSimulator(const QStringList &options, std::chrono::milliseconds startDeadline)
{
    m_process.setStandardErrorFile(m_logDir.filePath(QStringLiteral("register-sim.log")));
    m_process.start(TestPaths::RegisterSimulator(), options, QIODevice::ReadOnly);
    const QDeadlineTimer deadline(startDeadline);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            throw std::runtime_error(
                ("register-sim did not start listening: " + m_process.errorString() + "\n" + Log()).toStdString());
    }
    const QByteArray line = m_process.readLine().trimmed();
    bool isNumber = false;
    if (line.startsWith(ListeningPrefix))
        m_port = line.mid(ListeningPrefix.size()).toInt(&isNumber);
    if (!isNumber)
        throw std::runtime_error("register-sim printed an unexpected line: " + line.toStdString());
}

RegisterSimulator::~RegisterSimulator()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString RegisterSimulator::ServiceBase() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString RegisterSimulator::Log() const
{
    QFile log(m_logDir.filePath(QStringLiteral("register-sim.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

bool RegisterSimulator::LogContains(const QString &text, std::chrono::milliseconds deadline) const
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!Log().contains(text)) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

const std::vector<RegisterSim::Registration> &SimulatedRegister(std::uint64_t seed)
{
    static std::mutex mutex;
    static std::map<std::uint64_t, std::vector<RegisterSim::Registration>> registers;
    const std::lock_guard lock(mutex);
    auto found = registers.find(seed);
    if (found == registers.end())
        found = registers.emplace(seed, RegisterSim::SyntheticRegister(seed)).first;
    return found->second;
}

const RegisterSim::Registration *SimulatedRegistration(const QString &registrationNumber, std::uint64_t seed)
{
    const std::string number = registrationNumber.toStdString();
    for (const auto &registration : SimulatedRegister(seed)) {
        if (registration.number == number)
            return &registration;
    }
    return nullptr;
}

std::vector<const RegisterSim::Registration *> SimulatedHolderPage(const QString &holder, std::uint64_t seed)
{
    const std::string part = holder.toStdString();
    std::vector<const RegisterSim::Registration *> page;
    for (const auto &registration : SimulatedRegister(seed)) {
        if (page.size() < 40 && registration.holder.find(part) != std::string::npos)
            page.push_back(&registration);
    }
    return page;
}

QStringList SimulatedDetailTexts(const RegisterSim::Registration &registration)
{
    return { Text(registration.classification), Text(registration.fullName), Text(registration.shortName),
        Text(registration.version), SimulatedHolderCell(registration), Text(registration.firstPublished),
        Text(registration.registered) };
}

QString SimulatedHolderCell(const RegisterSim::Registration &registration)
{
    return Text(registration.HolderWithNationality());
}
