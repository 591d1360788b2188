/*
 * Wraps an accepted socket as httplib's Stream, with time limits of its own. Reads go through a
 * 4096-byte buffer. The buffer is refilled by a non-blocking recv only after poll reports data
 * before the one read deadline that every read shares. Writes wait up to the write time-out before
 * each attempt. Time-outs and errors come back as -1 and an orderly close as 0. The address
 * getters leave their outputs unchanged when the address cannot be read.
 */
#include "wifi/ConnectionStream.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Whether the socket is ready for events within the time; an ended or failed connection
// counts as ready, so that the next read or write reports it.
bool waitFor(int socket, short events, std::chrono::milliseconds timeout)
{
    pollfd watched{socket, events, 0};
    const auto deadline = ConnectionStream::Clock::now() + timeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline
                                                                                - ConnectionStream::Clock::now());
        // The remaining time is worked out again on every pass, so retries after EINTR do not
        // lengthen the wait. A deadline already passed polls once with a time-out of 0.
        const int ready = poll(&watched, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        // poll reports hang-up and error conditions even when they were not asked for, which makes
        // them count as ready. A failure other than EINTR counts as not ready.
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

void numericAddress(const sockaddr_storage &address, socklen_t length, std::string &ip, int &port)
{
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV)
        == 0) {
        ip = host;
        // The port is parsed from the numeric service text. If getnameinfo fails, ip and port keep
        // the caller's values.
        port = std::atoi(service);
    }
}

} // namespace

ConnectionStream::ConnectionStream(int socket, Clock::time_point readDeadline, std::chrono::milliseconds writeTimeout)
    : m_socket(socket)
    , m_readDeadline(readDeadline)
    , m_writeTimeout(writeTimeout)
{
}

bool ConnectionStream::waitUntilReadable() const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_readDeadline - Clock::now());
    // A deadline that has already been reached returns false without polling, so a slow client
    // cannot keep the connection open.
    return left.count() > 0 && waitFor(m_socket, POLLIN, left);
}

// Bytes still in the buffer count as readable without asking the socket.
bool ConnectionStream::is_readable() const { return m_begin < m_end || waitUntilReadable(); }

bool ConnectionStream::is_writable() const { return waitFor(m_socket, POLLOUT, m_writeTimeout); }

ssize_t ConnectionStream::read(char *data, size_t size)
{
    // The buffer is refilled only when it is used up. One recv fills at most 4096 bytes, and the
    // copy hands out no more than size.
    while (m_begin == m_end) {
        if (!waitUntilReadable())
            return -1;
        const ssize_t received = recv(m_socket, m_buffer.data(), m_buffer.size(), MSG_DONTWAIT);
        if (received == 0)
            return 0;
        if (received < 0) {
            // An interrupted call or a spurious wake-up retries, as long as the read deadline
            // allows.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return -1;
        }
        m_begin = 0;
        m_end = size_t(received);
    }
    const size_t taken = std::min(size, m_end - m_begin);
    std::memcpy(data, m_buffer.data() + m_begin, taken);
    m_begin += taken;
    return ssize_t(taken);
}

ssize_t ConnectionStream::write(const char *data, size_t size)
{
    while (true) {
        if (!is_writable())
            return -1;
        // MSG_NOSIGNAL keeps a peer that has closed the connection from raising SIGPIPE. A partial
        // send returns its count, and the caller goes on with the rest.
        const ssize_t sent = send(m_socket, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return sent;
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        numericAddress(address, length, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        numericAddress(address, length, ip, port);
}
