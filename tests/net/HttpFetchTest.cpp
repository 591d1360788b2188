/*
 * Runs the fetch helpers against a local HTTP server. Each route gives one kind of answer:
 * declared, quoted and missing charsets, a redirect and a redirect loop, a 404, an empty body,
 * raw, compressed and truncated picture bytes, bodies over the limit sent whole or in chunks, a
 * body that expands past the limit, and an echo of the User-Agent header. SetUp registers every
 * route before it starts the server. Each test reads its settings through a ScopedSettings, whose
 * file sets the user agent and the certificate authority. Most calls pass a 1 MB limit so that the
 * 2 MB bodies cross it, and one test checks that the default limits accept them.
 */
#include "net/HttpFetch.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QUrl>

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

// The /packed route serves these bytes and expects FetchStream to give back exactly picture;
// /damaged serves them with their last six bytes cut off. The length is given explicitly because
// the literal holds zero bytes, where a constructor without a length would stop.
const QByteArray
    packedPicture("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x2b\xc8\x4c\x2e\x29\x2d\x4a\x55\x48\xaa\x2c\x49"
                  "\x2d\x56\x60\x60\x64\x02\x00\x01\x6a\x54\x80\x11\x00\x00\x00",
                  37);
// 14 visible characters plus three escaped bytes make 17; without the explicit length the body
// would end at the embedded zero byte.
const QByteArray picture("picture bytes \x00\x01\x02", 17);
// Twice the 1 MB limit the tests pass, yet accepted under the default limits.
const QByteArray bigBody(2 * 1024 * 1024, 'x');

// 2 MB of zeros packed into a few kilobytes.
QByteArray packedZeros()
{
    QByteArray packed;
    z_stream stream{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip wrapper instead of a zlib one, as an HTTP
    // body of this kind would carry.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(2 * 1024 * 1024, '\0');
    // deflateBound gives an output size that always holds the whole input, so one deflate call
    // with Z_FINISH is enough and needs no loop.
    packed.resize(qsizetype(deflateBound(&stream, uLong(zeros.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    stream.avail_in = uInt(zeros.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    // Shrinks the buffer from the worst-case bound to the bytes actually written.
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

class HttpFetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        httplib::Server &s = server.server();
        s.Get("/utf8", [](const httplib::Request &, httplib::Response &r) {
            r.set_content("你好", "text/plain; charset=utf-8");
        });
        s.Get("/gbk", [](const httplib::Request &, httplib::Response &r) {
            // The charset is quoted. The test expects the same text as /utf8, so the quotes must
            // be stripped before the charset is looked up.
            r.set_content("\xc4\xe3\xba\xc3", "text/plain; charset=\"GBK\"");
        });
        s.Get("/undeclared", [](const httplib::Request &, httplib::Response &r) {
            // No charset is declared, and the test expects the UTF-8 text back unchanged.
            r.set_content("{\"a\":\"你好\"}", "application/json");
        });
        // The default redirect status is 302, which the FetchStream check expects in its reason.
        s.Get("/redirect", [](const httplib::Request &, httplib::Response &r) { r.set_redirect("/utf8"); });
        // Points at itself, so a client that follows redirects must give up at its own limit; the
        // test expects status 302 and a reason naming the redirect.
        s.Get("/loop", [](const httplib::Request &, httplib::Response &r) { r.set_redirect("/loop"); });
        s.Get("/missing", [](const httplib::Request &, httplib::Response &r) {
            r.status = 404;
            r.set_content("not here", "text/plain");
        });
        // An empty body is a failure for FetchStream, with its own reason.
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
        s.Get("/big", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(bigBody.constData(), size_t(bigBody.size()), "text/plain");
        });
        s.Get("/chunked", [](const httplib::Request &, httplib::Response &r) {
            // Writes 64 KB at each offset until the offset reaches 2 MB, so 32 chunks. Sent
            // chunked, the size is only learnt while reading, so the limit must be enforced during
            // the transfer.
            r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink &sink) {
                if (offset >= size_t(bigBody.size()))
                    sink.done();
                else
                    sink.write(bigBody.constData() + offset, 64 * 1024);
                return true;
            });
        });
        s.Get("/bomb", [](const httplib::Request &, httplib::Response &r) {
            // Small on the wire, but it expands to 2 MB, so the limit must apply to the unpacked
            // bytes.
            const QByteArray packed = packedZeros();
            r.set_content(packed.constData(), size_t(packed.size()), "image/png");
        });
        s.Get("/agent", [](const httplib::Request &q, httplib::Response &r) {
            // Echoes the User-Agent header so that tests can see which value was sent.
            r.set_content("agent:" + q.get_header_value("User-Agent"), "text/plain");
        });
        // An ASSERT in SetUp ends the test before its body runs if the server cannot start.
        ASSERT_TRUE(server.start());
    }

    // Builds an absolute address on the server's own port.
    QString url(const char *path) const { return server.url(QString::fromLatin1(path)); }

    ScopedSettings settings;
    LocalHttpServer server;
};

TEST_F(HttpFetchTest, TextIsDecodedByTheDeclaredCharset)
{
    const SettingsFile file = settings.file();
    EXPECT_EQ(HttpGetText(url("/utf8"), file).text, QStringLiteral("你好"));
    EXPECT_EQ(HttpGetText(url("/gbk"), file).text, QStringLiteral("你好"));
    EXPECT_EQ(HttpGetText(url("/undeclared"), file).text, QStringLiteral("{\"a\":\"你好\"}"));
    // HttpGetText follows the redirect; the status is the final answer's 200, not the 302.
    const TextFetch redirected = HttpGetText(url("/redirect"), file);
    EXPECT_EQ(redirected.text, QStringLiteral("你好"));
    EXPECT_TRUE(redirected.status.ok());
    EXPECT_EQ(redirected.status.httpStatus, 200);
}

TEST_F(HttpFetchTest, TextFailuresGiveEmptyTextAndTheirCause)
{
    struct Case {
        QString address;
        long httpStatus;
        QString reason; // a part of the reason
    };
    // Port 1 on loopback refuses the connection, so the status stays 0 and the reason names the
    // host. The ftp and malformed addresses fail before any request. /big and /chunked keep the
    // 200 they received but give no text.
    const Case cases[] = {
        {url("/missing"), 404, QStringLiteral("HTTP 404")},
        {url("/loop"), 302, QStringLiteral("redirect")},
        {QStringLiteral("http://127.0.0.1:1/utf8"), 0, QStringLiteral("127.0.0.1")},
        {QStringLiteral("ftp://127.0.0.1/x"), 0, QStringLiteral("ftp")},
        {QStringLiteral("no address at all"), 0, QStringLiteral("URL")},
        {url("/big"), 200, QStringLiteral("内容超过 1 MB 的上限")},
        {url("/chunked"), 200, QStringLiteral("内容超过 1 MB 的上限")},
    };
    for (const Case &c : cases) {
        // Passes an explicit 1 MB limit so that the 2 MB bodies exceed it.
        const TextFetch fetched = HttpGetText(c.address, settings.file(), {}, 1024 * 1024);
        EXPECT_EQ(fetched.text, QString()) << c.address.toStdString();
        EXPECT_EQ(fetched.status.httpStatus, c.httpStatus) << c.address.toStdString();
        EXPECT_TRUE(fetched.status.reason.contains(c.reason, Qt::CaseInsensitive))
            << c.address.toStdString() << ": " << fetched.status.reason.toStdString();
    }
}

TEST_F(HttpFetchTest, TextFetchSendsTheUserAgentOfTheSettings)
{
    // With no userAgent in the settings, a built-in default is sent.
    EXPECT_EQ(HttpGetText(url("/agent"), settings.file()).text,
              QStringLiteral("agent:Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/535.1 (KHTML, like Gecko) "
                             "Chrome/14.0.835.163 Safari/535.1"));
    ScopedSettings custom("[Web]\nuserAgent=QuirnTest/1.0\n");
    EXPECT_EQ(HttpGetText(url("/agent"), custom.file()).text, QStringLiteral("agent:QuirnTest/1.0"));
    const StreamFetch fetched = FetchStream(url("/agent"), custom.file());
    ASSERT_TRUE(fetched.status.ok()) << fetched.status.reason.toStdString();
    // FetchStream is expected to send no User-Agent value even when the settings name one, so the
    // echo is only the prefix.
    EXPECT_EQ(fetched.stream, QByteArray("agent:"));
}

TEST_F(HttpFetchTest, FetchStreamUnpacksGzipBodiesAndFollowsRedirectsOnlyOverTls)
{
    struct Case {
        QString address;
        QByteArray body;
        QString reason; // a part of the reason; empty for a success
    };
    // The scheme must be matched without regard to case: the upper and mixed forms must fetch like
    // the lower one.
    const QString upper = url("/picture").replace(QLatin1String("http://"), QLatin1String("HTTP://"));
    const QString mixed = url("/picture").replace(QLatin1String("http://"), QLatin1String("Http://"));
    const Case cases[] = {
        {url("/picture"), picture, QString()},
        {upper, picture, QString()},
        {mixed, picture, QString()},
        {url("/packed"), picture, QString()},
        {url("/damaged"), QByteArray(), QStringLiteral("压缩数据已损坏")},
        {url("/empty"), QByteArray(), QStringLiteral("服务器的回答是空的")},
        {url("/missing"), QByteArray(), QStringLiteral("HTTP 404")},
        {url("/redirect"), QByteArray(), QStringLiteral("HTTP 302")},
        {url("/big"), QByteArray(), QStringLiteral("内容超过 1 MB 的上限")},
        {url("/bomb"), QByteArray(), QStringLiteral("内容超过 1 MB 的上限")},
        {QStringLiteral("ftp://127.0.0.1/picture"), QByteArray(), QStringLiteral("不是 http:// 或 https:// 地址")},
        {QStringLiteral("127.0.0.1/picture"), QByteArray(), QStringLiteral("不是 http:// 或 https:// 地址")},
    };
    for (const Case &c : cases) {
        const StreamFetch fetched = FetchStream(c.address, settings.file(), {}, 1024 * 1024);
        EXPECT_EQ(fetched.stream, c.body) << c.address.toStdString();
        EXPECT_EQ(fetched.status.ok(), c.reason.isEmpty()) << c.address.toStdString();
        EXPECT_TRUE(fetched.status.reason.contains(c.reason))
            << c.address.toStdString() << ": " << fetched.status.reason.toStdString();
    }

    // HttpsGetStream follows the same redirect and gets the /utf8 body as raw UTF-8 bytes.
    const StreamFetch followed = HttpsGetStream(url("/redirect"), settings.file());
    EXPECT_TRUE(followed.status.ok());
    EXPECT_EQ(followed.stream, QByteArray("你好"));
    // HttpGetStream takes no settings and refuses to follow the redirect, giving an empty stream.
    const StreamFetch refused = HttpGetStream(url("/redirect"));
    EXPECT_FALSE(refused.status.ok());
    EXPECT_TRUE(refused.stream.isEmpty());
}

TEST_F(HttpFetchTest, DefaultLimitsLeaveRoomForRealDocumentsAndPictures)
{
    // /big is 2 MB: beyond the tests' 1 MB but well within what a real rule list or cover may be.
    EXPECT_TRUE(HttpGetText(url("/big"), settings.file()).status.ok());
    // A 2 MB body comes back whole under the default limit.
    EXPECT_EQ(FetchStream(url("/big"), settings.file()).stream.size(), bigBody.size());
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

    // Settings without a caFile use the system store, which does not know the self-signed
    // certificate, so both helpers fail and the text reason mentions the certificate.
    ScopedSettings systemStore;
    const TextFetch refused = HttpGetText(address, systemStore.file());
    EXPECT_EQ(refused.text, QString());
    EXPECT_TRUE(refused.status.reason.contains(QLatin1String("certificate"), Qt::CaseInsensitive))
        << refused.status.reason.toStdString();
    EXPECT_FALSE(FetchStream(address, systemStore.file()).status.ok());

    // Naming the certificate itself as the CA file makes the same server acceptable.
    ScopedSettings ownCa("[Web]\ncaFile=" + certificate.certificate.toUtf8() + "\n");
    EXPECT_EQ(HttpGetText(address, ownCa.file()).text, QStringLiteral("安全"));
    const StreamFetch fetched = FetchStream(address, ownCa.file());
    EXPECT_TRUE(fetched.status.ok());
    EXPECT_EQ(fetched.stream, QStringLiteral("安全").toUtf8());
    // The plain client never speaks TLS.
    EXPECT_FALSE(HttpGetStream(address).status.ok());
}

TEST(UrlEncodeTest, EncodesUtf8BytesForAQueryValue)
{
    // The space, ampersand, equals sign, slash and question mark must all be escaped, and each
    // Chinese character becomes three escapes of its UTF-8 bytes. The space becomes %20, not a
    // plus sign.
    const QString title = QStringLiteral("斗破 苍穹&a=b/c?");
    const QString encoded = UrlEncode(title);
    EXPECT_EQ(encoded, QStringLiteral("%E6%96%97%E7%A0%B4%20%E8%8B%8D%E7%A9%B9%26a%3Db%2Fc%3F"));
    // Decoding the result must give back the original title.
    EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toLatin1()), title);
    // Letters, digits and the four unreserved marks pass through unchanged.
    EXPECT_EQ(UrlEncode(QStringLiteral("abc-_.~9")), QStringLiteral("abc-_.~9"));
}

} // namespace
