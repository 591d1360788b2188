#include "wifi/GuardedHttpServer.h"

#include "wifi/ConnectionStream.h"
#include "wifi/ConnectionThreads.h"

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Threads beyond the connection limit, so that refusals never wait behind served connections.
constexpr int RefusingThreads = 8;

// Sent without waiting: a visitor over the limit costs a few microseconds.
void answerBusy(int socket)
{
    // Reading what already arrived keeps the close from resetting the connection before the
    // client has read the answer.
    char request[4096];
    while (recv(socket, request, sizeof request, MSG_DONTWAIT) > 0) { }
    static const char busy[] = "HTTP/1.1 503 Service Unavailable\r\n"
                               "Retry-After: 2\r\n"
                               "Content-Type: text/plain; charset=utf-8\r\n"
                               "Content-Length: 20\r\n"
                               "Connection: close\r\n"
                               "\r\n"
                               "Service Unavailable\n";
    send(socket, busy, sizeof busy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
}

} // namespace

GuardedHttpServer::GuardedHttpServer(const WifiServerOptions &options)
    : m_options(options)
{
    new_task_queue = [this] { return new ConnectionThreads(m_options.maxConnections + RefusingThreads); };
}

void GuardedHttpServer::closeConnections()
{
    const std::lock_guard lock(m_mutex);
    m_closing = true;
    for (const int socket : m_open)
        shutdown(socket, SHUT_RDWR);
}

GuardedHttpServer::Admission GuardedHttpServer::admit(int socket)
{
    const std::lock_guard lock(m_mutex);
    if (m_closing)
        return Admission::Closing;
    if (m_open.size() >= size_t(std::max(m_options.maxConnections, 0)))
        return Admission::Busy;
    m_open.insert(socket);
    return Admission::Admitted;
}

void GuardedHttpServer::release(int socket)
{
    const std::lock_guard lock(m_mutex);
    m_open.erase(socket);
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket)
{
    bool answered = false;
    switch (admit(socket)) {
    case Admission::Admitted: {
        ConnectionStream stream(socket, ConnectionStream::Clock::now() + m_options.requestTimeout,
                                m_options.writeTimeout);
        bool closedByClient = false;
        // The download route judges Range itself; the library's own handling answers negative
        // lengths for ranges beyond the end.
        answered = process_request(stream, true, closedByClient,
                                   [](httplib::Request &request) { request.ranges.clear(); });
        release(socket);
        break;
    }
    case Admission::Busy: answerBusy(socket); break;
    case Admission::Closing: break;
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return answered;
}
