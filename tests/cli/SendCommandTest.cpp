/*
 * Runs the send command against a local SMTP server whose port goes into the Mail section of the
 * settings. It checks that each book arrives as its own mail with its bytes intact, and that the
 * password comes only from QUIRN_SMTP_PASSWORD and never lands in the settings. It also checks
 * that a refused login exits with 8 and delivers nothing.
 */
#include "LocalSmtpServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

QByteArray mailSection(int port)
{
    return "[Mail]\nserver=127.0.0.1\nport=" + QByteArray::number(port)
        + "\nsecurity=none\nuser=me\nfrom=me@example.org\nto=reader@kindle.example\n";
}

TEST(SendCommandTest, DeliversEachBookWithThePasswordFromTheEnvironmentOnly)
{
    LocalSmtpServer server("me", "secret");
    // The test treats port 0 as the server not having started.
    ASSERT_NE(server.port(), 0);
    ScopedSettings settings(mailSection(server.port()));
    TempFolder folder;
    // The epub body holds a line with a single dot, which is SMTP's end-of-data mark, so it only
    // arrives intact if the client escapes it. The mobi is 70000 bytes, none of them ASCII.
    const QByteArray epub = "PK\x03\x04 epub bytes\r\n.\r\n";
    const QByteArray mobi(70000, '\xE9');
    const QStringList books{folder.write(QStringLiteral("书.epub"), epub),
                            folder.write(QStringLiteral("书.mobi"), mobi)};

    const ProcessResult sent = runCli(QStringList{QStringLiteral("send")} + books, QString(),
                                      {QStringLiteral("QUIRN_SMTP_PASSWORD=secret")});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    const QList<ReceivedMail> mails = server.mails();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].to, QList<QByteArray>{"reader@kindle.example"});
    EXPECT_EQ(mimePartBody(mails[0].data, "application/epub+zip"), epub);
    EXPECT_EQ(mimePartBody(mails[1].data, "application/x-mobipocket-ebook"), mobi);
    EXPECT_FALSE(settings.content().contains("secret"));

    const ProcessResult refused = runCli(
        {QStringLiteral("send"), books.first(), QStringLiteral("--to"), QStringLiteral("other@kindle.example")},
        QString(), {QStringLiteral("QUIRN_SMTP_PASSWORD=wrong")});
    EXPECT_EQ(refused.exitCode, 8);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("登录被拒绝"))) << refused.err.toStdString();
    EXPECT_EQ(server.mails().size(), 2);
}

} // namespace
