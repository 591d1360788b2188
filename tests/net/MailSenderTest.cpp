#include "LocalSmtpServer.h"
#include "TestSupport.h"

#include "net/MailHeaders.h"
#include "net/MailSender.h"

#include <QFile>
#include <QUrl>
#include <QRandomGenerator>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A book of binary bytes (every value, and lines starting with dots) so that any change on
// the way shows.
QByteArray bookBytes()
{
    QByteArray bytes = "PK\x03\x04.\r\n..\r\n.\r\n";
    for (int i = 0; i < 300000; ++i)
        bytes += char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

MailSettings localSettings(int port)
{
    MailSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.security = QStringLiteral("none");
    settings.from = QStringLiteral("me@example.org");
    settings.to = QStringLiteral("reader@kindle.example");
    return settings;
}

TEST(MailSenderTest, BookArrivesByteForByteWithItsTypeAndRecipient)
{
    LocalSmtpServer server("me", "secret");
    ASSERT_NE(server.port(), 0);
    TempFolder folder;
    const QByteArray bytes = bookBytes();
    const QString book = folder.write(QStringLiteral("红楼梦.epub"), bytes);
    MailSettings settings = localSettings(server.port());
    settings.user = QStringLiteral("me");

    EXPECT_EQ(mailBook(settings, QStringLiteral("secret"), {book, QStringLiteral("other@kindle.example")}), QString());
    const QList<ReceivedMail> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].from, "me@example.org");
    EXPECT_EQ(mails[0].to, QList<QByteArray>{"other@kindle.example"});
    EXPECT_TRUE(mails[0].data.contains("Subject: =?UTF-8?B?" + QStringLiteral("红楼梦").toUtf8().toBase64() + "?="));
    EXPECT_EQ(mimePartBody(mails[0].data, "application/epub+zip"), bytes);
}

TEST(MailSenderTest, FailuresSayWhatFailed)
{
    LocalSmtpServer server("me", "secret");
    ASSERT_NE(server.port(), 0);
    int closedPort = 0;
    {
        const LocalSmtpServer gone; // its port is closed once it is gone
        closedPort = gone.port();
    }
    TempFolder folder;
    const QString book = folder.write(QStringLiteral("a.mobi"), bookBytes());
    const QString big = folder.write(QStringLiteral("big.epub"), QByteArray(2 * 1024 * 1024 + 1, 'x'));

    struct Case {
        const char *name;
        std::function<void(MailSettings &)> change;
        QString path;
        QString expectedStart;
    };
    const Case cases[] = {
        {"refused login", [](MailSettings &s) { s.user = QStringLiteral("me"); }, book, QStringLiteral("登录被拒绝")},
        {"closed port", [&](MailSettings &s) { s.port = closedPort; }, book, QStringLiteral("无法连接邮件服务器")},
        {"implicit TLS against a plain server", [](MailSettings &s) { s.security = QStringLiteral("tls"); }, book,
         QStringLiteral("TLS 连接失败")},
        {"STARTTLS the server does not offer", [](MailSettings &s) { s.security = QStringLiteral("starttls"); }, book,
         QStringLiteral("TLS 连接失败")},
        {"plain connection to another computer", [](MailSettings &s) { s.server = QStringLiteral("192.0.2.1"); }, book,
         QStringLiteral("不加密的连接只能发往本机")},
        {"book over the limit", [](MailSettings &s) { s.limitMB = 2; }, big, QStringLiteral("big.epub 有 2.0 MB")},
        {"header injection in the address", [](MailSettings &s) { s.to = QStringLiteral("a@b.c\r\nBcc: x@y.z"); }, book,
         QStringLiteral("收件地址")},
        {"address ending in DEL", [](MailSettings &s) { s.to = QStringLiteral("a@b.c\x7f"); }, book,
         QStringLiteral("收件地址")},

        {"no server", [](MailSettings &s) { s.server.clear(); }, book, QStringLiteral("没有设置邮件服务器")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MailSettings settings = localSettings(server.port());
        c.change(settings);
        const QString failure = mailBook(settings, QStringLiteral("wrong"), {c.path, QString()});
        EXPECT_TRUE(failure.startsWith(c.expectedStart)) << failure.toStdString();
    }
    EXPECT_TRUE(server.mails().isEmpty());
}

// The RFC 2231 value of a Content-Disposition header, its sections joined and decoded.
QString rfc2231FileName(const QByteArray &mail)
{
    QByteArray encoded;
    for (int section = 0;; ++section) {
        const QByteArray key = "filename*" + QByteArray::number(section) + "*=";
        const qsizetype at = mail.indexOf(key);
        if (at < 0)
            break;
        const qsizetype start = at + key.size();
        encoded += mail.sliced(start, mail.indexOf(';', start) - start);
    }
    return QUrl::fromPercentEncoding(encoded.remove(0, qsizetype(strlen("UTF-8''"))));
}

// A hostile file name and a long title reach the message only encoded: no line of the
// headers is longer than 78 characters and none starts a header of its own.
TEST(MailSenderTest, NamesAreEncodedIntoTheHeaders)
{
    LocalSmtpServer server;
    ASSERT_NE(server.port(), 0);
    TempFolder folder;
    const QString title = QStringLiteral("x\r\nBcc: victim@example.org\x1b[31m") + QStringLiteral("长").repeated(40);
    const QString book = folder.write(title + QStringLiteral(".epub"), "PK");
    ASSERT_EQ(mailBook(localSettings(server.port()), QString(), {book, QString()}), QString());
    const QList<ReceivedMail> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    const QByteArray headers = mails[0].data.first(mails[0].data.indexOf("\r\n--"));
    const QByteArray attachment = mails[0].data.sliced(mails[0].data.indexOf("Content-Disposition"));
    const QByteArray attachmentHeaders = attachment.first(attachment.indexOf("\r\n\r\n"));
    for (const QByteArray &line : (headers + "\r\n" + attachmentHeaders).split('\n')) {
        if (line.contains("=?") || line.contains("filename")) {
            EXPECT_LE(line.size(), 77) << line.constData(); // 76 and the CR
        }
        EXPECT_LE(line.size(), 100) << line.constData();
        EXPECT_FALSE(line.contains("Bcc:") && !line.startsWith(' ')) << line.constData();
        EXPECT_FALSE(line.contains('\x1b')) << line.constData();
    }
    const QString clean = withoutControlCharacters(title);
    EXPECT_EQ(rfc2231FileName(attachmentHeaders), clean + QStringLiteral(".epub"));
    EXPECT_EQ(mimePartBody(mails[0].data, "application/epub+zip"), "PK");
    EXPECT_EQ(escapedControlCharacters(QStringLiteral("a\r\n\x1b[1m\u0085b")), QStringLiteral("a\\r\\n\\x1b[1m\\x85b"));
    // A plain name that needs no encoding still keeps its line short.
    for (const QByteArray &line : attachmentDisposition(QStringLiteral("plain-name-").repeated(4)).split('\n'))
        EXPECT_LE(line.size(), 77) << line.constData();

    // A recipient the server refuses is said so, not taken for a failed connection.
    server.refuseRecipient("nobody@kindle.example");
    MailSettings refusing = localSettings(server.port());
    refusing.to = QStringLiteral("nobody@kindle.example");
    EXPECT_EQ(mailBook(refusing, QString(), {book, QString()}),
              QStringLiteral("邮件服务器拒绝了收件地址“nobody@kindle.example”（550）：RCPT failed: 550"));
}

// A server that takes the message's start and then neither reads nor answers is given up on
// after a time bound by the book's size (under a minute for a small book), and said so.
TEST(MailSenderTest, AStalledServerIsGivenUpOn)
{
    LocalSmtpServer server;
    ASSERT_NE(server.port(), 0);
    server.stallInData();
    TempFolder folder;
    const QString book = folder.write(QStringLiteral("a.epub"), "PK");
    const QString failure = mailBook(localSettings(server.port()), QString(), {book, QString()});
    EXPECT_TRUE(failure.startsWith(QStringLiteral("邮件服务器在限定时间内没有收完邮件"))) << failure.toStdString();
}

} // namespace
