#include "net/HttpFetch.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QByteArray
    packedPicture("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x2b\xc8\x4c\x2e\x29\x2d\x4a\x55\x48\xaa\x2c\x49"
                  "\x2d\x56\x60\x60\x64\x02\x00\x01\x6a\x54\x80\x11\x00\x00\x00",
                  37);
const QByteArray picture("picture bytes \x00\x01\x02", 17);

class HttpFetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        httplib::Server &s = server.server();
        s.Get("/utf8", [](const httplib::Request &, httplib::Response &r) {
            r.set_content("你好", "text/plain; charset=utf-8");
        });
        s.Get("/gbk", [](const httplib::Request &, httplib::Response &r) {
            r.set_content("\xc4\xe3\xba\xc3", "text/plain; charset=\"GBK\"");
        });
        s.Get("/undeclared", [](const httplib::Request &, httplib::Response &r) {
            r.set_content("{\"a\":\"你好\"}", "application/json");
        });
        s.Get("/redirect", [](const httplib::Request &, httplib::Response &r) { r.set_redirect("/utf8"); });
        s.Get("/loop", [](const httplib::Request &, httplib::Response &r) { r.set_redirect("/loop"); });
        s.Get("/missing", [](const httplib::Request &, httplib::Response &r) {
            r.status = 404;
            r.set_content("not here", "text/plain");
        });
        s.Get("/empty", [](const httplib::Request &, httplib::Response &r) { r.set_content("", "text/plain"); });
        s.Get("/picture", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(picture.constData(), size_t(picture.size()), "image/png");
        });
        s.Get("/packed", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(packedPicture.constData(), size_t(packedPicture.size()), "image/png");
        });
        s.Get("/damaged", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(packedPicture.constData(), size_t(packedPicture.size() - 6), "image/png");
        });
        s.Get("/agent", [](const httplib::Request &q, httplib::Response &r) {
            r.set_content("agent:" + q.get_header_value("User-Agent"), "text/plain");
        });
        ASSERT_TRUE(server.start());
    }

    QString url(const char *path) const { return server.url(QString::fromLatin1(path)); }

    ScopedSettings settings;
    LocalHttpServer server;
};

TEST_F(HttpFetchTest, TextIsDecodedByTheDeclaredCharset)
{
    EXPECT_EQ(HttpGetText(url("/utf8")), QStringLiteral("你好"));
    EXPECT_EQ(HttpGetText(url("/gbk")), QStringLiteral("你好"));
    EXPECT_EQ(HttpGetText(url("/undeclared")), QStringLiteral("{\"a\":\"你好\"}"));
    EXPECT_EQ(HttpGetText(url("/redirect")), QStringLiteral("你好"));
}

TEST_F(HttpFetchTest, TextFailuresGiveEmptyText)
{
    const QString closedPort = QStringLiteral("http://127.0.0.1:1/utf8");
    for (const QString &address : {url("/missing"), url("/loop"), closedPort, QStringLiteral("ftp://127.0.0.1/x"),
                                   QStringLiteral("no address at all")}) {
        EXPECT_EQ(HttpGetText(address), QString()) << address.toStdString();
    }
}

TEST_F(HttpFetchTest, TextFetchSendsTheUserAgentOfTheSettings)
{
    EXPECT_EQ(HttpGetText(url("/agent")),
              QStringLiteral("agent:Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/535.1 (KHTML, like Gecko) "
                             "Chrome/14.0.835.163 Safari/535.1"));
    ScopedSettings custom("[Web]\nuserAgent=QuirnTest/1.0\n");
    EXPECT_EQ(HttpGetText(url("/agent")), QStringLiteral("agent:QuirnTest/1.0"));
    QByteArray stream;
    ASSERT_TRUE(FetchStream(url("/agent"), stream));
    EXPECT_EQ(stream, QByteArray("agent:"));
}

TEST_F(HttpFetchTest, FetchStreamUnpacksGzipBodiesAndFollowsRedirectsOnlyOverTls)
{
    struct Case {
        QString address;
        bool fetched;
        QByteArray body;
    };
    const QString upper = url("/picture").replace(QLatin1String("http://"), QLatin1String("HTTP://"));
    const QString mixed = url("/picture").replace(QLatin1String("http://"), QLatin1String("Http://"));
    const Case cases[] = {
        {url("/picture"), true, picture},
        {upper, true, picture},
        {mixed, true, picture},
        {url("/packed"), true, picture},
        {url("/damaged"), false, QByteArray()},
        {url("/empty"), false, QByteArray()},
        {url("/missing"), false, QByteArray()},
        {url("/redirect"), false, QByteArray()},
        {QStringLiteral("ftp://127.0.0.1/picture"), false, QByteArray()},
        {QStringLiteral("127.0.0.1/picture"), false, QByteArray()},
    };
    for (const Case &c : cases) {
        QByteArray stream("left over");
        EXPECT_EQ(FetchStream(c.address, stream), c.fetched) << c.address.toStdString();
        EXPECT_EQ(stream, c.body) << c.address.toStdString();
    }

    QByteArray stream;
    EXPECT_TRUE(HttpsGetStream(url("/redirect"), stream));
    EXPECT_EQ(stream, QByteArray("你好"));
    EXPECT_FALSE(HttpGetStream(url("/redirect"), stream));
    EXPECT_TRUE(stream.isEmpty());
}

TEST(HttpsFetchTest, SelfSignedCertificateIsRefusedUnlessItsCaIsNamed)
{
    TempFolder folder;
    const TestCertificate certificate = makeSelfSignedCertificate(folder.path());
    ASSERT_FALSE(certificate.certificate.isEmpty());
    LocalHttpServer server(certificate.certificate, certificate.key);
    server.server().Get("/notice", [](const httplib::Request &, httplib::Response &r) {
        r.set_content("安全", "text/plain; charset=utf-8");
    });
    ASSERT_TRUE(server.start());
    const QString address = server.url(QStringLiteral("/notice"));

    ScopedSettings systemStore;
    QByteArray stream;
    EXPECT_EQ(HttpGetText(address), QString());
    EXPECT_FALSE(FetchStream(address, stream));

    ScopedSettings ownCa("[Web]\ncaFile=" + certificate.certificate.toUtf8() + "\n");
    EXPECT_EQ(HttpGetText(address), QStringLiteral("安全"));
    EXPECT_TRUE(FetchStream(address, stream));
    EXPECT_EQ(stream, QStringLiteral("安全").toUtf8());
    // The plain client never speaks TLS.
    EXPECT_FALSE(HttpGetStream(address, stream));
}

TEST(UrlEncodeTest, EncodesUtf8BytesForAQueryValue)
{
    const QString title = QStringLiteral("斗破 苍穹&a=b/c?");
    const QString encoded = UrlEncode(title);
    EXPECT_EQ(encoded, QStringLiteral("%E6%96%97%E7%A0%B4%20%E8%8B%8D%E7%A9%B9%26a%3Db%2Fc%3F"));
    EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toLatin1()), title);
    EXPECT_EQ(UrlEncode(QStringLiteral("abc-_.~9")), QStringLiteral("abc-_.~9"));
}

} // namespace
