#pragma once

#include "tools/register-sim/SyntheticRegister.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <vector>

// The register simulator (tools/register-sim) as a child process on 127.0.0.1, for end-to-end
// tests and benchmarks of the register client. One object, one simulator: it is started by the
// constructor and stopped by the destructor, on the thread that made the object.
class RegisterSimulator
{
public:
    // Starts register-sim with the given options (for instance {"--close-connections"}) and waits
    // until it listens; throws std::runtime_error with its log when it does not within the deadline.
    explicit RegisterSimulator(
        const QStringList &options = {}, std::chrono::milliseconds startDeadline = std::chrono::seconds(30));
    ~RegisterSimulator();
    RegisterSimulator(const RegisterSimulator &) = delete;
    RegisterSimulator &operator=(const RegisterSimulator &) = delete;

    int Port() const { return m_port; }

    // "http://127.0.0.1:PORT", to stand in for the built-in service base.
    QString ServiceBase() const;

    // What the simulator wrote to stderr so far: one line per request it answered.
    QString Log() const;

    // Whether the log holds the text, waiting up to the deadline for it: the simulator writes a
    // request's line only after the reply has gone out, so the client may have read the reply
    // before the line is there.
    bool LogContains(const QString &text, std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;

private:
    QTemporaryDir m_logDir;
    QProcess m_process;
    int m_port = 0;
};

// The synthetic register that register-sim serves without --data, for the same seed: tests
// compute the cells they expect from it.
const std::vector<RegisterSim::Registration> &SimulatedRegister(std::uint64_t seed = RegisterSim::DefaultSeed);

// The registration of that number, or nullptr when the register has none.
const RegisterSim::Registration *SimulatedRegistration(
    const QString &registrationNumber, std::uint64_t seed = RegisterSim::DefaultSeed);

// The registrations that the first page of a holder lookup lists (count 40): those whose holder
// name contains the text, in register order.
std::vector<const RegisterSim::Registration *> SimulatedHolderPage(
    const QString &holder, std::uint64_t seed = RegisterSim::DefaultSeed);

// The texts of a registration's seven detail cells, in page order: classification, full name,
// short name, version, holder with nationality, first publication, registration date.
QStringList SimulatedDetailTexts(const RegisterSim::Registration &registration);

// The text of the third number cell of a number-lookup page: the holder with nationality.
QString SimulatedHolderCell(const RegisterSim::Registration &registration);
