/*
 * Tests of WifiServer over real loopback connections: stopping during a large download, the epub
 * sharing option, names stored in a legacy code page, a port already in use, and the address text
 * from wifiAddress and LocalIPv4. Each test builds its own ServedFolder, so each gets its own
 * folder and its own free port.
 */
#include "ServedFolder.h"

#include "wifi/LocalIPv4.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

TEST(WifiServerTest, StoppingEndsOpenDownloadsAndLeavesNothingListening)
{
    ServedFolder served;
    {
        QFile big(served.folder().filePath(QStringLiteral("big.pdf")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The 512 MiB size keeps the download from finishing before stop is called.
        big.resize(qint64(512) * 1024 * 1024); // sparse: costs no disk
    }
    const int port = served.server().port();
    ASSERT_TRUE(isListening(port));
    EXPECT_EQ(served.server().address(), QStringLiteral("127.0.0.1"));

    std::atomic<size_t> received = 0;
    std::thread download([port, &received] {
        httplib::Client client("127.0.0.1", port);
        client.Get("/big.pdf", [&received](const char *, size_t length) {
            received += length;
            // Sleeping per chunk slows the client further; returning true keeps the download
            // going.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return true;
        });
    });
    // Waiting for the first bytes makes stop happen mid-transfer.
    while (received == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    served.server().stop();
    // join returns early only if stop ends the open connection; otherwise it waits for the whole
    // file.
    download.join();

    // Fewer bytes than the file size proves the transfer was cut.
    EXPECT_LT(received, size_t(512) * 1024 * 1024);
    EXPECT_FALSE(served.server().isRunning());
    EXPECT_TRUE(served.server().address().isEmpty());
    EXPECT_FALSE(isListening(port));
}

TEST(WifiServerTest, SharingEpubAddsItToThePageTheFeedAndTheDownloads)
{
    // The same files are checked under both settings; the mobi must be listed in either case.
    for (const bool shareEpub : {false, true}) {
        WifiServerOptions options;
        options.shareEpub = shareEpub;
        ServedFolder served(options);
        served.folder().write(QStringLiteral("书.epub"), "PK epub");
        served.folder().write(QStringLiteral("book.mobi"), "mobi");
        const httplib::Result page = served.get("/");
        const httplib::Result feed = served.get("/opds");
        const httplib::Result download = served.get("/%E4%B9%A6.epub");
        // Streaming shareEpub shows which run failed.
        ASSERT_TRUE(page && feed && download) << shareEpub;
        const std::string link = "href=\"/%E4%B9%A6.epub\"";
        EXPECT_EQ(page->body.find(link) != std::string::npos, shareEpub);
        // The feed must also carry the epub media type, not only the link.
        EXPECT_EQ(feed->body.find(link + " type=\"application/epub+zip\"") != std::string::npos, shareEpub);
        EXPECT_NE(page->body.find("book.mobi"), std::string::npos);
        if (shareEpub) {
            EXPECT_EQ(download->status, 200);
            EXPECT_EQ(download->get_header_value("Content-Type"), "application/epub+zip");
            EXPECT_EQ(download->body, "PK epub");
        } else {
            // When the option is off, the epub must also be refused for download, not merely
            // hidden from the listings.
            EXPECT_EQ(download->status, 404);
        }
    }
}

// Books from Windows archives keep GBK names, which are no UTF-8: listed under the name
// decoded in the ANSI code page, and downloadable, whole or in part, by that name.
TEST(WifiServerTest, FileNamesInGbkAreListedAndServed)
{
    WifiServerOptions options;
    options.nameCodePage = QStringLiteral("GBK");
    ServedFolder served(options);
    // 第一.txt in GBK
    const QByteArray rawPath = QFile::encodeName(served.folder().path()) + "/\xB5\xDA\xD2\xBB.txt";
    // Qt's own folder removal cannot see the name either.
    const std::unique_ptr<const char, int (*)(const char *)> removedAtEnd(rawPath.constData(), std::remove);
    {
        // Written through C stdio with raw bytes, so the name reaches the disk undecoded.
        // removedAtEnd deletes it by the same bytes even if an ASSERT returns early.
        FILE *file = std::fopen(rawPath.constData(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("GBK named book", file);
        std::fclose(file);
    }
    // The expected link is the UTF-8 percent-encoding of the decoded name, not of the bytes on
    // disk.
    const std::string link = "href=\"/%E7%AC%AC%E4%B8%80.txt\"";
    const httplib::Result page = served.get("/");
    const httplib::Result feed = served.get("/opds");
    const httplib::Result whole = served.get("/%E7%AC%AC%E4%B8%80.txt");
    // Worked example: in "GBK named book", bytes 4 to 8 inclusive are n, a, m, e, d, so the 206
    // body is "named".
    const httplib::Result part = served.get("/%E7%AC%AC%E4%B8%80.txt", {{"Range", "bytes=4-8"}});
    // A different name in the same folder must give 404, so lookup matches the decoded name
    // exactly.
    const httplib::Result other = served.get("/%E7%AC%AC%E4%BA%8C.txt");
    ASSERT_TRUE(page && feed && whole && part && other);
    EXPECT_NE(page->body.find(link), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("第一.txt"), std::string::npos);
    EXPECT_NE(feed->body.find(link), std::string::npos);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, "GBK named book");
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "named");
    EXPECT_EQ(other->status, 404);
}

TEST(WifiServerTest, PortTakenByAnotherProgramIsReported)
{
    ServedFolder served;
    WifiServer second;
    // A second server on the port the first one holds.
    const QString failure = second.start(served.folder().path(), served.server().port(), QStringLiteral("127.0.0.1"));
    // The expected message carries the port number through arg.
    EXPECT_EQ(failure, QStringLiteral("端口 %1 已被其他程序占用。").arg(served.server().port()));
    EXPECT_FALSE(second.isRunning());
    // The failed start must leave the first server still serving.
    EXPECT_TRUE(isListening(served.server().port()));
}

TEST(WifiServerTest, AddressCarriesThePortUnlessItIs80)
{
    // IPv6 hosts are bracketed to keep the port's colon distinct; port 80 is omitted for both
    // families.
    const std::tuple<const char *, int, const char *> cases[] = {
        {"192.168.1.5", 80, "192.168.1.5"},
        {"192.168.1.5", 8080, "192.168.1.5:8080"},
        {"::1", 8080, "[::1]:8080"},
        {"fe80::1", 80, "[fe80::1]"},
    };
    for (const auto &[ip, port, address] : cases)
        EXPECT_EQ(wifiAddress(QString::fromLatin1(ip), port), QString::fromLatin1(address)) << ip;
    // LocalIPv4 may be empty without a network. When present, it must be four dotted numbers, each
    // at most 255, and not the loopback 127 range.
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
