#include "ServedFolder.h"

#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Generous bounds: they only keep a broken server from hanging the test run.
constexpr auto ClientPatience = 10s;

void writeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(size);
}

// A visitor that expects the library page.
void expectPage(int port)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(ClientPatience);
    client.set_read_timeout(ClientPatience);
    const httplib::Result result = client.Get("/");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
}

std::vector<std::unique_ptr<RawConnection>> openConnections(int port, int count)
{
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int i = 0; i < count; ++i) {
        connections.push_back(std::make_unique<RawConnection>(port));
        EXPECT_TRUE(connections.back()->isOpen());
    }
    return connections;
}

TEST(ConnectionLimitsTest, TricklingHeadersNeitherBlockVisitorsNorHoldTheirConnections)
{
    WifiServerOptions options;
    options.requestTimeout = 1s;
    ServedFolder served(options);
    const int port = served.server().port();
    auto slow = openConnections(port, 40);
    for (auto &connection : slow)
        connection->send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");

    std::atomic<bool> trickling = true;
    std::thread trickle([&] {
        while (trickling) {
            for (auto &connection : slow)
                connection->send("X-Wait: 1\r\n");
            std::this_thread::sleep_for(100ms);
        }
    });
    expectPage(port);
    for (auto &connection : slow) {
        const RawConnection::Received received = connection->receive(ClientPatience);
        EXPECT_TRUE(received.closed);
        EXPECT_EQ(received.bytes.find("200 OK"), std::string::npos); // at most a 400
    }
    trickling = false;
    trickle.join();
}

TEST(ConnectionLimitsTest, StalledDownloadsNeitherBlockVisitorsNorLastForever)
{
    WifiServerOptions options;
    options.writeTimeout = 1s;
    ServedFolder served(options);
    const qint64 size = qint64(256) * 1024 * 1024; // far more than the socket buffers hold
    writeSparseFile(served.folder().filePath(QStringLiteral("big.pdf")), size);
    const int port = served.server().port();
    auto stalled = openConnections(port, 20);
    for (auto &connection : stalled)
        connection->send("GET /big.pdf HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");

    expectPage(port);
    // Reading would let the downloads go on: first give the server time to give up on them.
    std::this_thread::sleep_for(3 * options.writeTimeout);
    for (auto &connection : stalled) {
        const RawConnection::Received received = connection->receive(ClientPatience, size_t(size / 2));
        EXPECT_TRUE(received.closed);
        EXPECT_EQ(received.bytes.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
        EXPECT_LT(qint64(received.bytes.size()), size);
    }
}

TEST(ConnectionLimitsTest, BeyondTheLimitVisitorsGet503AndStoppingEndsWaitingConnections)
{
    WifiServerOptions options;
    options.maxConnections = 3;
    options.requestTimeout = 600s;
    ServedFolder served(options);
    const int port = served.server().port();
    // Places go in the order of acceptance: the three silent connections hold them all, even
    // before their threads have run, and the next visitor is refused at once.
    auto waiting = openConnections(port, 3);
    for (int visitor = 0; visitor < 2; ++visitor) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(ClientPatience);
        const httplib::Result refused = client.Get("/");
        ASSERT_TRUE(refused) << httplib::to_string(refused.error());
        EXPECT_EQ(refused->status, 503);
        EXPECT_EQ(refused->get_header_value("Retry-After"), "2");
    }

    // An answered connection gives its place back, a moment after the client saw it end.
    waiting.back()->send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const RawConnection::Received answered = waiting.back()->receive(ClientPatience);
    EXPECT_TRUE(answered.closed);
    EXPECT_EQ(answered.bytes.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    waiting.pop_back();
    int status = 0;
    for (const auto deadline = std::chrono::steady_clock::now() + ClientPatience;
         status != 200 && std::chrono::steady_clock::now() < deadline;) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(ClientPatience);
        const httplib::Result result = client.Get("/");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        status = result->status;
    }
    EXPECT_EQ(status, 200);

    served.server().stop();
    for (auto &connection : waiting)
        EXPECT_TRUE(connection->receive(ClientPatience).closed);
    EXPECT_FALSE(isListening(port));
}

// Only GET and HEAD are served; any other method is told so at once, even one that announces
// no body (a server waiting for it would hold the connection until its timeout).
TEST(ConnectionLimitsTest, OtherMethodsAreNotAllowed)
{
    ServedFolder served;
    const int port = served.server().port();
    for (const std::string method : {"OPTIONS", "DELETE", "PUT", "POST"}) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.send(method + " / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const RawConnection::Received answer = connection.receive(3s);
        EXPECT_TRUE(answer.bytes.starts_with("HTTP/1.1 405 ")) << method << answer.bytes;
        EXPECT_NE(answer.bytes.find("Allow: GET, HEAD"), std::string::npos) << method;
        EXPECT_TRUE(answer.closed) << method;
    }
}

} // namespace
