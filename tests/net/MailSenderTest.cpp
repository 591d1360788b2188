#include "LocalSmtpServer.h"
#include "TestSupport.h"

#include "net/MailSender.h"

#include <QFile>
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

} // namespace
