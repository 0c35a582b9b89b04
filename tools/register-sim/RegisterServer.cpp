#include "RegisterServer.h"

#include "GbkText.h"
#include "ListPage.h"
#include "ListQuery.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

namespace
{

struct RequestCount {
    int connection = 0; // ordinal of the connection, from 1, in order of first request
    int request = 0; // ordinal of the request on that connection, from 1
};

std::string QueryText(const std::string &target)
{
    const auto question = target.find('?');
    return question == std::string::npos ? std::string() : target.substr(question + 1);
}

// The value of JSESSIONID in a Cookie header, empty when it has none.
std::string SessionCookie(const std::string &cookieHeader)
{
    std::size_t start = 0;
    while (start < cookieHeader.size()) {
        const auto end = std::min(cookieHeader.find(';', start), cookieHeader.size());
        std::string pair = cookieHeader.substr(start, end - start);
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.rfind("JSESSIONID=", 0) == 0)
            return pair.substr(11);
        start = end + 1;
    }
    return {};
}

// Registration numbers are issued in order: one is issued by the time the register has reached
// limit when it is no longer than limit and, as long, not above it as text. No limit: all are.
bool IsIssued(const std::string &number, const std::string &limit)
{
    return limit.empty() || number.size() < limit.size() || (number.size() == limit.size() && number <= limit);
}

// The first word of the file; empty when it cannot be read, so that a test's missing file issues
// everything rather than nothing.
std::string FirstWordOf(const std::string &path)
{
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

} // namespace

class RegisterServer::Service
{
public:
    Service(SimulatorOptions options, std::vector<RegisterSim::Registration> registrations)
        : m_options(std::move(options))
        , m_registrations(std::move(registrations))
    {
    }

    httplib::Server server;

    int Bind()
    {
        // The reply head and body go out in separate writes; without this, Nagle's algorithm holds
        // the body back until the client's delayed acknowledgement, some 40 ms per page.
        server.set_tcp_nodelay(true);
        if (m_options.port == 0)
            return server.bind_to_any_port("127.0.0.1");
        return server.bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1;
    }

    void Answer(const httplib::Request &request, httplib::Response &response)
    {
        const RequestCount count = CountRequest(request);
        const int lookup = ++m_lookups;
        const std::string cookie = request.get_header_value("Cookie");
        const std::string session = SessionFor(cookie, response);
        const std::string comment = "connection " + std::to_string(count.connection) + " request "
            + std::to_string(count.request) + " cookie \"" + cookie + "\" session " + session;
        if (m_options.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.delayMs));
        if (m_options.failStatus != 0)
            return AnswerFailure(response, comment);
        if (lookup == m_options.noticePage)
            return response.set_content(GbkText::FromUtf8(RenderNoticePage(comment)), "text/html");
        ListPageContent content;
        content.query = ParseListQuery(QueryText(request.target));
        if (m_options.ignorePage)
            content.query.page = 1;
        auto selected = SelectRegistrations(m_registrations, content.query);
        const std::string issued
            = m_options.issuedFile.empty() ? m_options.issuedThrough : FirstWordOf(m_options.issuedFile);
        std::erase_if(selected,
            [&](const RegisterSim::Registration *registration) { return !IsIssued(registration->number, issued); });
        content.total = selected.size();
        const std::size_t first = std::size_t(content.query.page - 1) * content.query.count;
        for (std::size_t i = first; i < selected.size() && i < first + content.query.count; ++i)
            content.rows.push_back(selected[i]);
        content.comment = comment;
        std::string page = RenderListPage(content);
        if (lookup == m_options.surplusCell || lookup == m_options.missingCell)
            page = WithShiftedDetailCells(std::move(page), lookup == m_options.surplusCell);
        // The page declares its character set in a meta element only, as the service does.
        if (lookup == m_options.cutBody)
            return SendCutShort(response, GbkText::FromUtf8(page));
        response.set_content(GbkText::FromUtf8(page), "text/html");
    }

    void Log(const httplib::Request &request, const httplib::Response &response)
    {
        std::fprintf(stderr, "%s:%d \"%s %s %s\" %d %zu\n", request.remote_addr.c_str(), request.remote_port,
            request.method.c_str(), request.target.c_str(), request.version.c_str(), response.status,
            response.body.size());
    }

private:
    // The head declares the whole body; half of it goes out and the connection is closed (a
    // provider that returns false ends the connection).
    static void SendCutShort(httplib::Response &response, std::string body)
    {
        const std::size_t length = body.size();
        response.set_content_provider(
            length, "text/html", [body = std::move(body)](std::size_t offset, std::size_t, httplib::DataSink &sink) {
                if (offset == 0)
                    sink.write(body.data(), body.size() / 2);
                return false;
            });
    }

    void AnswerFailure(httplib::Response &response, const std::string &comment)
    {
        const int status = m_options.failStatus;
        response.status = status;
        if (status >= 300 && status < 400 && status != 304)
            response.set_header("Location", "/cpcc/index.jsp");
        // RFC 9110 15.2, 15.3.5, 15.4.5: these replies carry no content.
        if (status >= 200 && status != 204 && status != 304)
            response.set_content(RenderStatusPage(status, comment), "text/html");
    }

    // A connection is told apart by the client's address and port while it is open.
    RequestCount CountRequest(const httplib::Request &request)
    {
        const std::lock_guard lock(m_mutex);
        const std::string client = request.remote_addr + ":" + std::to_string(request.remote_port);
        auto [entry, added] = m_connections.try_emplace(client);
        if (added)
            entry->second.connection = int(m_connections.size());
        ++entry->second.request;
        return entry->second;
    }

    // RFC 6265: a client without a session of ours gets one, sent once in Set-Cookie.
    std::string SessionFor(const std::string &cookieHeader, httplib::Response &response)
    {
        const std::lock_guard lock(m_mutex);
        const std::string known = SessionCookie(cookieHeader);
        if (m_sessions.contains(known))
            return known;
        char id[40];
        const auto ordinal = m_sessions.size() + 1;
        std::snprintf(id, sizeof id, "%016llX%016llX",
            static_cast<unsigned long long>(RegisterSim::Synthetic::Hash(m_options.seed, ordinal, 3)),
            static_cast<unsigned long long>(RegisterSim::Synthetic::Hash(m_options.seed, ordinal, 4)));
        m_sessions.insert(id);
        response.set_header("Set-Cookie", std::string("JSESSIONID=") + id + "; Path=/cpcc");
        return id;
    }

    const SimulatorOptions m_options;
    const std::vector<RegisterSim::Registration> m_registrations;
    std::mutex m_mutex;
    std::atomic<int> m_lookups { 0 };
    std::map<std::string, RequestCount> m_connections;
    std::set<std::string> m_sessions;
};

RegisterServer::RegisterServer(const SimulatorOptions &options, std::vector<RegisterSim::Registration> registrations)
    : m_service(std::make_unique<Service>(options, std::move(registrations)))
{
    auto &server = m_service->server;
    // Several clients (a test and a benchmark) may each keep a connection open.
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.set_keep_alive_max_count(options.closeConnections ? 1 : 1000000);
    server.set_keep_alive_timeout(30);
    server.Get("/cpcc/RRegisterAction.do",
        [this](const httplib::Request &request, httplib::Response &response) { m_service->Answer(request, response); });
    server.set_logger([this](const httplib::Request &request, const httplib::Response &response) {
        m_service->Log(request, response);
    });
}

RegisterServer::~RegisterServer() = default;

int RegisterServer::Bind()
{
    const int port = m_service->Bind();
    if (port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    return port;
}

void RegisterServer::Run()
{
    if (!m_service->server.listen_after_bind())
        throw std::runtime_error("the server stopped");
}
