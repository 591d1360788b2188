#pragma once

// One accepted connection as the HTTP library's stream, with our own time limits: the request
// must arrive in full before a deadline (a client that trickles its headers cannot hold a
// connection), and every write must make progress within the write time-out.

#include <httplib.h>

#include <array>
#include <chrono>

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(int socket, Clock::time_point readDeadline, std::chrono::milliseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *data, size_t size) override;
    ssize_t write(const char *data, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    bool waitUntilReadable() const;

    int m_socket;
    Clock::time_point m_readDeadline;
    std::chrono::milliseconds m_writeTimeout;
    std::array<char, 4096> m_buffer{};
    size_t m_begin = 0;
    size_t m_end = 0;
};
