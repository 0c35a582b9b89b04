#pragma once

#include "SimulatorOptions.h"
#include "SyntheticRegister.h"

#include <memory>
#include <vector>

// The register service on 127.0.0.1: GET /cpcc/RRegisterAction.do answers the list page in GBK,
// with a session cookie for a client that has none and one connection kept per client.
class RegisterServer
{
public:
    RegisterServer(const SimulatorOptions &options, std::vector<RegisterSim::Registration> registrations);
    ~RegisterServer();
    RegisterServer(const RegisterServer &) = delete;
    RegisterServer &operator=(const RegisterServer &) = delete;

    // Binds 127.0.0.1 on the port of the options (0: a free one) and returns the port.
    int Bind();

    // Serves until the process ends.
    void Run();

private:
    class Service;
    std::unique_ptr<Service> m_service;
};
