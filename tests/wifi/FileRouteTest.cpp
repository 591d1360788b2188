/*
 * Checks how the server answers requests for single files in a ServedFolder. Each test writes
 * files into the served temporary folder, fetches them with served.get (sometimes with extra
 * headers) and compares status, headers and bytes with what it expects. Downloads must match byte
 * for byte and carry a content type, one Content-Disposition and Connection: close. Range and
 * If-Range follow the tabled cases. Paths that leave the folder get 403, and anything the listing
 * would not show gets 404. randomBytes gives reproducible content, so two calls with the same size
 * return the same bytes.
 */
#include "ServedFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Fills the buffer from a generator seeded with 42, so a given size always yields the same bytes,
// and a longer call begins with the bytes of a shorter one.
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
    // Each path percent-encodes the UTF-8 bytes of its name. In the expected disposition, the
    // quoted filename swaps each non-ASCII character, quote and percent sign for '_': four Chinese
    // characters give "____.mobi", and "a \"q\" #1 50%" gives "a _q_ #1 50_". The filename* part
    // carries the full name percent-encoded. Upper.AZW3 shows the type is found from an upper-case
    // extension.
    const Case cases[] = {
        {QStringLiteral("斗破苍穹.mobi"), "/%E6%96%97%E7%A0%B4%E8%8B%8D%E7%A9%B9.mobi", randomBytes(1024 * 1024 + 7),
         "application/x-mobipocket-ebook",
         "attachment; filename=\"____.mobi\"; filename*=UTF-8''%E6%96%97%E7%A0%B4%E8%8B%8D%E7%A9%B9.mobi"},
        {QStringLiteral("Upper.AZW3"), "/Upper.AZW3", "azw3", "application/vnd.amazon.ebook",
         "attachment; filename=\"Upper.AZW3\"; filename*=UTF-8''Upper.AZW3"},
        {QStringLiteral("a \"q\" #1 50%.pdf"), "/a%20%22q%22%20%231%2050%25.pdf", "pdf", "application/pdf",
         "attachment; filename=\"a _q_ #1 50_.pdf\"; filename*=UTF-8''a%20%22q%22%20%231%2050%25.pdf"},
        {QStringLiteral("nested.txt"), "/nested.txt", "第一章\r\n", "text/plain; charset=utf-8",
         "attachment; filename=\"nested.txt\"; filename*=UTF-8''nested.txt"},
    };
    for (const Case &c : cases) {
        // All cases share one server, and files from earlier cases stay in the folder.
        served.folder().write(c.name, c.content);
        const httplib::Result result = served.get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_TRUE(result->body == c.content.toStdString()) << c.path;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType) << c.path;
        EXPECT_EQ(result->get_header_value_count("Content-Disposition"), 1u) << c.path;
        // The disposition is matched as one whole header line in the raw response head, so its
        // exact spelling and quoting are checked, not only a parsed value.
        EXPECT_NE(rawHead(served.server().port(), c.path).find("\r\nContent-Disposition: " + c.disposition + "\r\n"),
                  std::string::npos)
            << c.path;
        // Every download checked here tells the client the connection will be closed.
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
    // An empty file still gets an explicit length of zero.
    EXPECT_EQ(result->get_header_value("Content-Length"), "0");
}

TEST(FileRouteTest, RangesGetTheirPartOr416)
{
    ServedFolder served;
    const QByteArray content = randomBytes(1000);
    served.folder().write(QStringLiteral("book.pdf"), content);
    served.folder().write(QStringLiteral("empty.txt"), QByteArray());
    struct Case {
        std::string path;
        std::string range;
        int status;
        std::string contentRange; // empty: none
        qint64 offset = 0;        // of the body within the file
        qint64 length = 0;
    };
    // A suffix or end past the file is clamped: -5000 gives 0-999, and 990-5000 gives 990-999. The
    // unit is matched regardless of case, and an empty trailing item is skipped. Unsatisfiable or
    // reversed parts of a list are dropped; if one part is left it is served alone, but two
    // satisfiable parts fall back to the whole file with 200.
    const Case cases[] = {
        {"/book.pdf", "bytes=0-99", 206, "bytes 0-99/1000", 0, 100},
        {"/book.pdf", "bytes=900-", 206, "bytes 900-999/1000", 900, 100},
        {"/book.pdf", "bytes=-100", 206, "bytes 900-999/1000", 900, 100},
        {"/book.pdf", "bytes=-5000", 206, "bytes 0-999/1000", 0, 1000},
        {"/book.pdf", "bytes=990-5000", 206, "bytes 990-999/1000", 990, 10},
        {"/book.pdf", "bytes=999-999", 206, "bytes 999-999/1000", 999, 1},
        {"/book.pdf", "BYTES=5-6 ,", 206, "bytes 5-6/1000", 5, 2},
        {"/book.pdf", "bytes=0-1,5000-6000", 206, "bytes 0-1/1000", 0, 2},
        {"/book.pdf", "bytes=1000-", 416, "bytes */1000"},
        {"/book.pdf", "bytes=5000-6000", 416, "bytes */1000"},
        {"/book.pdf", "bytes=5-2", 416, "bytes */1000"},
        {"/book.pdf", "bytes=0-1,5-2", 206, "bytes 0-1/1000", 0, 2},
        {"/book.pdf", "bytes=-0", 416, "bytes */1000"},
        {"/book.pdf", "bytes=99999999999999999999-", 416, "bytes */1000"},
        {"/book.pdf", "bytes=0-1,10-20", 200, "", 0, 1000},
        {"/book.pdf", "bytes=abc", 200, "", 0, 1000},
        {"/book.pdf", "bytes=", 200, "", 0, 1000},
        {"/book.pdf", "items=0-5", 200, "", 0, 1000},
        {"/empty.txt", "bytes=0-0", 416, "bytes */0"},
        {"/empty.txt", "bytes=0-", 416, "bytes */0"},
        {"/empty.txt", "bytes=0-1,1-2", 416, "bytes */0"},
        {"/empty.txt", "bytes=-5", 200, "", 0, 0},
    };
    for (const Case &c : cases) {
        const std::string label = c.path + ' ' + c.range;
        const httplib::Result result = served.get(c.path, {{"Range", c.range}});
        ASSERT_TRUE(result) << label;
        EXPECT_EQ(result->status, c.status) << label;
        EXPECT_EQ(result->get_header_value("Content-Range"), c.contentRange) << label;
        // A 416 has no body to compare, so only its status and Content-Range are checked.
        if (c.status == 416)
            continue;
        EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(c.length)) << label;
        // The expected body is cut from the same random content, so each 206 must deliver exactly
        // the bytes at its offset, and each 200 the whole file.
        EXPECT_TRUE(result->body == content.mid(c.offset, c.length).toStdString()) << label;
    }
}

TEST(FileRouteTest, ResumingGetsTheRestOnlyOfTheSameFile)
{
    ServedFolder served;
    const QByteArray content = randomBytes(200000);
    served.folder().write(QStringLiteral("big.pdf"), content);
    // The first full download supplies the validators a resuming client would keep.
    const httplib::Result first = served.get("/big.pdf");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_header_value("Accept-Ranges"), "bytes");
    const std::string etag = first->get_header_value("ETag");
    const std::string lastModified = first->get_header_value("Last-Modified");
    ASSERT_FALSE(etag.empty());
    ASSERT_FALSE(lastModified.empty());

    // While the file is unchanged, either validator, ETag or Last-Modified, must let the range
    // through. Starting at 150000 of 200000 bytes leaves the last 50000.
    for (const std::string &validator : {etag, lastModified}) {
        const httplib::Result rest = served.get("/big.pdf", {{"Range", "bytes=150000-"}, {"If-Range", validator}});
        ASSERT_TRUE(rest) << validator;
        EXPECT_EQ(rest->status, 206) << validator;
        EXPECT_TRUE(rest->body == content.mid(150000).toStdString()) << validator;
    }

    // The file changed since the first part: the client gets all of the new one.
    const QByteArray changed = randomBytes(200001);
    // With the fixed seed, the new content begins with the same 200000 bytes, so only its size and
    // write time differ. The 200 below therefore requires the stored ETag to stop matching once
    // the size changes.
    served.folder().write(QStringLiteral("big.pdf"), changed);
    const httplib::Result whole = served.get("/big.pdf", {{"Range", "bytes=150000-"}, {"If-Range", etag}});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_TRUE(whole->body == changed.toStdString());
}

TEST(FileRouteTest, PathsLeavingTheFolderAreRefused)
{
    TempFolder outside;
    const QString secret = outside.write(QStringLiteral("secret.txt"), "SECRET");
    ServedFolder served;
    const TempFolder &folder = served.folder();
    folder.write(QStringLiteral("sub/inside.txt"), "inside");
    // Two symlinks inside the folder point out of it, one at a file and one at a directory.
    QFile::link(secret, folder.filePath(QStringLiteral("escape.txt")));
    QFile::link(outside.path(), folder.filePath(QStringLiteral("away")));
    // The shared folder and the outside one are siblings in the temporary directory.
    const std::string sibling = QDir(outside.path()).dirName().toStdString();
    const std::string absolute = secret.toStdString();

    // Each path tries another way out: plain and percent-encoded "..", encoded slashes and
    // backslashes, a detour through sub/, the absolute path of the secret with a plain or encoded
    // leading slash, both symlinks, and an encoded NUL byte before the extension.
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

// Only what the listing shows is served: no subfolders, no other extensions, no EPUB while
// sharing it is off, no special files (a FIFO would hold a connection in open() for good).
TEST(FileRouteTest, OnlyListedFilesAreServed)
{
    ServedFolder served;
    const TempFolder &folder = served.folder();
    folder.write(QStringLiteral("book.mobi"), "BOOK");
    for (const char *name : {"sub/secret.pdf", "notes.txt.bak", "x.mobi.sh", "a.mobi.epub"})
        folder.write(QString::fromUtf8(name), "SECRET");
    // A directory whose name ends in .pdf must not pass for a book.
    QDir(folder.path()).mkdir(QStringLiteral("folder.pdf"));
    // mkfifo makes a named pipe with a book extension; the test stops at once if it cannot be
    // made.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo.mobi"))).constData(), 0600), 0);

    // A 300-character name must still give a plain 404, while the 20000-character path below gives
    // 414.
    const std::string longName = "/" + std::string(300, 'a') + ".mobi";
    for (const std::string path : {"/sub/secret.pdf", "/notes.txt.bak", "/x.mobi.sh", "/a.mobi.epub", "/missing.epub",
                                   "/missing.mobi", "/folder.pdf", "/fifo.mobi", longName.c_str()}) {
        const httplib::Result result = served.get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find("SECRET"), std::string::npos) << path;
    }
    const httplib::Result listed = served.get("/book.mobi");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 200);
    EXPECT_EQ(listed->body, "BOOK");
    const httplib::Result page = served.get("/");
    ASSERT_TRUE(page);
    // The pipe also stays off the library page.
    EXPECT_EQ(page->body.find("fifo.mobi"), std::string::npos);

    const httplib::Result overLong = served.get("/" + std::string(20000, 'b') + ".mobi");
    ASSERT_TRUE(overLong);
    EXPECT_EQ(overLong->status, 414);
}

} // namespace
