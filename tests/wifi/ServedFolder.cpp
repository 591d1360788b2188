#include "ServedFolder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

ServedFolder::ServedFolder()
{
    const QString failure = m_server.start(m_folder.path(), 0, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

httplib::Result ServedFolder::get(const std::string &path) const
{
    httplib::Client client("127.0.0.1", m_server.port());
    client.set_url_encode(false);
    return client.Get(path);
}

bool isListening(int port)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1);
    return bool(client.Get("/"));
}

std::string rawHead(int port, const std::string &path)
{
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (connect(connection, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        const std::string request = "HEAD " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        send(connection, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[4096];
        for (ssize_t read; (read = recv(connection, buffer, sizeof buffer, 0)) > 0;)
            response.append(buffer, size_t(read));
    }
    close(connection);
    return response.substr(0, response.find("\r\n\r\n"));
}
