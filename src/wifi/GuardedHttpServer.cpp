#include "wifi/GuardedHttpServer.h"

#include "wifi/ConnectionStream.h"
#include "wifi/ConnectionThreads.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Sent without waiting: a visitor over the limit costs the accepting thread a few microseconds.
void answerBusy(int socket)
{
    // Reading what already arrived keeps the close from resetting the connection before the
    // client has read the answer. Bounded: a client that keeps sending must not hold the
    // accepting thread.
    char request[4096];
    for (int reads = 0; reads < 16 && recv(socket, request, sizeof request, MSG_DONTWAIT) > 0; ++reads) { }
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
    new_task_queue = [this] { return new ConnectionThreads(m_options.maxConnections); };
}

void GuardedHttpServer::closeConnections()
{
    const std::lock_guard lock(m_mutex);
    m_closing = true;
    for (const int socket : m_open)
        shutdown(socket, SHUT_RDWR);
}

bool GuardedHttpServer::track(int socket)
{
    const std::lock_guard lock(m_mutex);
    if (m_closing)
        return false;
    m_open.insert(socket);
    return true;
}

void GuardedHttpServer::untrack(int socket)
{
    const std::lock_guard lock(m_mutex);
    m_open.erase(socket);
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket)
{
    bool answered = false;
    if (!ConnectionThreads::jobHoldsPlace()) {
        answerBusy(socket);
    } else if (track(socket)) {
        ConnectionStream stream(socket, ConnectionStream::Clock::now() + m_options.requestTimeout,
                                m_options.writeTimeout);
        bool closedByClient = false;
        // The download route judges Range itself; the library's own handling answers negative
        // lengths for ranges beyond the end.
        answered = process_request(stream, true, closedByClient,
                                   [](httplib::Request &request) { request.ranges.clear(); });
        untrack(socket);
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return answered;
}
