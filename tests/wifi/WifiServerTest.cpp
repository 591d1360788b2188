#include "ServedFolder.h"

#include "wifi/LocalIPv4.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(WifiServerTest, StoppingEndsOpenDownloadsAndLeavesNothingListening)
{
    ServedFolder served;
    {
        QFile big(served.folder().filePath(QStringLiteral("big.pdf")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.resize(qint64(512) * 1024 * 1024); // sparse: costs no disk
    }
    const int port = served.server().port();
    ASSERT_TRUE(isListening(port));

    std::atomic<size_t> received = 0;
    std::thread download([port, &received] {
        httplib::Client client("127.0.0.1", port);
        client.Get("/big.pdf", [&received](const char *, size_t length) {
            received += length;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return true;
        });
    });
    while (received == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    served.server().stop();
    download.join();

    EXPECT_LT(received, size_t(512) * 1024 * 1024);
    EXPECT_FALSE(served.server().isRunning());
    EXPECT_FALSE(isListening(port));
}

TEST(WifiServerTest, PortTakenByAnotherProgramIsReported)
{
    ServedFolder served;
    WifiServer second;
    const QString failure = second.start(served.folder().path(), served.server().port(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(failure, QStringLiteral("端口 %1 已被其他程序占用。").arg(served.server().port()));
    EXPECT_FALSE(second.isRunning());
    EXPECT_TRUE(isListening(served.server().port()));
}

TEST(WifiServerTest, AddressCarriesThePortUnlessItIs80)
{
    EXPECT_EQ(WifiAddress(QStringLiteral("192.168.1.5"), 80), QStringLiteral("192.168.1.5"));
    EXPECT_EQ(WifiAddress(QStringLiteral("192.168.1.5"), 8080), QStringLiteral("192.168.1.5:8080"));
    const QString ip = LocalIPv4();
    if (!ip.isEmpty()) {
        const QStringList parts = ip.split(QLatin1Char('.'));
        ASSERT_EQ(parts.size(), 4) << ip.toStdString();
        for (const QString &part : parts) {
            bool ok = false;
            EXPECT_TRUE(part.toInt(&ok) <= 255 && ok) << ip.toStdString();
        }
        EXPECT_NE(parts.first(), QLatin1String("127")) << ip.toStdString();
    }
}

} // namespace
