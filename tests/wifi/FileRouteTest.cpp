#include "ServedFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

TEST(FileRouteTest, DownloadsAreByteIdenticalWithTheirTypeAndOneDisposition)
{
    ServedFolder served;
    struct Case {
        QString name;
        std::string path;
        QByteArray content;
        std::string contentType;
        std::string disposition;
    };
    const Case cases[] = {
        {QStringLiteral("斗破苍穹.mobi"), "/%E6%96%97%E7%A0%B4%E8%8B%8D%E7%A9%B9.mobi", randomBytes(1024 * 1024 + 7),
         "application/x-mobipocket-ebook",
         "attachment; filename=\"____.mobi\"; filename*=UTF-8''%E6%96%97%E7%A0%B4%E8%8B%8D%E7%A9%B9.mobi"},
        {QStringLiteral("Upper.AZW3"), "/Upper.AZW3", "azw3", "application/vnd.amazon.ebook",
         "attachment; filename=\"Upper.AZW3\"; filename*=UTF-8''Upper.AZW3"},
        {QStringLiteral("a \"q\" #1 50%.pdf"), "/a%20%22q%22%20%231%2050%25.pdf", "pdf", "application/pdf",
         "attachment; filename=\"a _q_ #1 50_.pdf\"; filename*=UTF-8''a%20%22q%22%20%231%2050%25.pdf"},
        {QStringLiteral("sub/nested.txt"), "/sub/nested.txt", "第一章\r\n", "text/plain; charset=utf-8",
         "attachment; filename=\"nested.txt\"; filename*=UTF-8''nested.txt"},
        {QStringLiteral("notes.txt.bak"), "/notes.txt.bak", "bak", "application/octet-stream",
         "attachment; filename=\"notes.txt.bak\"; filename*=UTF-8''notes.txt.bak"},
    };
    for (const Case &c : cases) {
        served.folder().write(c.name, c.content);
        const httplib::Result result = served.get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_TRUE(result->body == c.content.toStdString()) << c.path;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType) << c.path;
        EXPECT_EQ(result->get_header_value_count("Content-Disposition"), 1u) << c.path;
        EXPECT_NE(rawHead(served.server().port(), c.path).find("\r\nContent-Disposition: " + c.disposition + "\r\n"),
                  std::string::npos)
            << c.path;
        EXPECT_EQ(result->get_header_value("Connection"), "close") << c.path;
    }
}

TEST(FileRouteTest, EmptyFileGivesAnEmptyBody)
{
    ServedFolder served;
    served.folder().write(QStringLiteral("empty.txt"), QByteArray());
    const httplib::Result result = served.get("/empty.txt");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(result->body.empty());
    EXPECT_EQ(result->get_header_value("Content-Length"), "0");
}

TEST(FileRouteTest, ResumedDownloadGetsTheRestOfTheFile)
{
    ServedFolder served;
    const QByteArray content = randomBytes(200000);
    served.folder().write(QStringLiteral("big.pdf"), content);
    httplib::Client client("127.0.0.1", served.server().port());
    const httplib::Result result = client.Get("/big.pdf", {{"Range", "bytes=150000-"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 206);
    EXPECT_TRUE(result->body == content.mid(150000).toStdString());
}

TEST(FileRouteTest, PathsLeavingTheFolderAreRefused)
{
    TempFolder outside;
    const QString secret = outside.write(QStringLiteral("secret.txt"), "SECRET");
    ServedFolder served;
    const TempFolder &folder = served.folder();
    folder.write(QStringLiteral("sub/inside.txt"), "inside");
    QFile::link(secret, folder.filePath(QStringLiteral("escape.txt")));
    QFile::link(outside.path(), folder.filePath(QStringLiteral("away")));
    // The shared folder and the outside one are siblings in the temporary directory.
    const std::string sibling = QDir(outside.path()).dirName().toStdString();
    const std::string absolute = secret.toStdString();

    const std::string refused[] = {
        "/../" + sibling + "/secret.txt",
        "/%2e%2e/" + sibling + "/secret.txt",
        "/..%2F" + sibling + "%2Fsecret.txt",
        "/sub/../../" + sibling + "/secret.txt",
        "/..%5C" + sibling + "%5Csecret.txt",
        "/" + absolute,
        "/%2F" + absolute.substr(1),
        "/escape.txt",
        "/away/secret.txt",
        "/inside%00.txt",
    };
    for (const std::string &path : refused) {
        const httplib::Result result = served.get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 403) << path;
        EXPECT_EQ(result->body.find("SECRET"), std::string::npos) << path;
    }
}

TEST(FileRouteTest, MissingAndUnreadableFilesAreReported)
{
    ServedFolder served;
    QDir(served.folder().path()).mkdir(QStringLiteral("folder.pdf"));
    const httplib::Result missing = served.get("/missing.mobi");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    const httplib::Result folder = served.get("/folder.pdf");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->status, 500);
    EXPECT_FALSE(folder->body.empty());
}

} // namespace
