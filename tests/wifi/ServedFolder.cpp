#include "ServedFolder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ServedFolder::ServedFolder(const WifiServerOptions &options)
{
    m_server.setOptions(options);
    // Port 0 asks for any free port. A non-empty answer is the failure text; EXPECT records it
    // without aborting, so later checks still run and show what followed.
    const QString failure = m_server.start(m_folder.path(), 0, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

httplib::Result ServedFolder::get(const std::string &path, const httplib::Headers &headers) const
{
    httplib::Client client("127.0.0.1", m_server.port());
    // Keeps percent sequences exactly as the test wrote them, so pre-encoded paths reach the
    // server unchanged.
    client.set_url_encode(false);
    return client.Get(path, headers);
}

bool isListening(int port)
{
    httplib::Client client("127.0.0.1", port);
    // A one-second timeout keeps probes of closed ports short. Any response counts as listening,
    // even an error status.
    client.set_connection_timeout(1);
    return bool(client.Get("/"));
}

RawConnection::RawConnection(int port)
{
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect closes the socket and stores -1, so isOpen reports false and the destructor
    // does not close it again.
    if (m_socket >= 0 && connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(m_socket);
        m_socket = -1;
    }
}

RawConnection::~RawConnection()
{
    if (m_socket >= 0)
        close(m_socket);
}

bool RawConnection::send(const std::string &bytes)
{
    // MSG_NOSIGNAL turns a write to a peer-closed socket into a failed call rather than a SIGPIPE
    // that would end the test process. A partial send counts as failure.
    return m_socket >= 0 && ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

RawConnection::Received RawConnection::receive(std::chrono::milliseconds quietFor, size_t maxBytes)
{
    Received received;
    char buffer[65536];
    pollfd watched{m_socket, POLLIN, 0};
    // Each poll waits up to quietFor, so total time can exceed quietFor while data keeps arriving.
    // maxBytes is checked before each read, so the result can overshoot it by up to one buffer.
    while (m_socket >= 0 && received.bytes.size() < maxBytes && poll(&watched, 1, int(quietFor.count())) > 0) {
        const ssize_t read = recv(m_socket, buffer, sizeof buffer, 0);
        // Zero means the peer closed; an error is reported the same way.
        if (read <= 0) {
            received.closed = true;
            break;
        }
        received.bytes.append(buffer, size_t(read));
    }
    return received;
}

std::string rawHead(int port, const std::string &path)
{
    RawConnection connection(port);
    connection.send("HEAD " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string response = connection.receive(std::chrono::seconds(10)).bytes;
    // Cuts at the blank line ending the headers; if none arrived, find gives npos and the whole
    // response is returned.
    return response.substr(0, response.find("\r\n\r\n"));
}
