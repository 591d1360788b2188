/*
 * Checks the HTML page that lists the shared books. pageOf fetches a path, expects 200 with the
 * UTF-8 HTML type and returns the body as text, and each test compares that text with what the
 * folder holds. Only regular mobi, azw3, pdf and txt files directly in the folder appear. Each
 * appears as a link whose href is percent-encoded and whose shown name is HTML-escaped.
 */
#include "ServedFolder.h"

#include "text/FormatSize.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns an empty string when the request fails, so the callers' contains checks fail rather than
// reading a missing result.
QString pageOf(const ServedFolder &served, const std::string &path)
{
    const httplib::Result result = served.get(path);
    EXPECT_TRUE(result);
    if (!result)
        return {};
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html;Charset=UTF-8");
    return QString::fromStdString(result->body);
}

TEST(LibraryPageTest, ListsTheFourFormatsDirectlyInTheFolder)
{
    ServedFolder served;
    const TempFolder &folder = served.folder();
    folder.write(QStringLiteral("斗破苍穹.mobi"), QByteArray(1536, 'm'));
    folder.write(QStringLiteral("Upper.AZW3"), "a");
    folder.write(QStringLiteral("notes.pdf"), "p");
    folder.write(QStringLiteral("story.txt"), "t");
    folder.write(QStringLiteral("left-out.epub"), "e");
    folder.write(QStringLiteral("sub/nested.txt"), "n");
    QDir(folder.path()).mkdir(QStringLiteral("folder.pdf"));
    TempFolder outside;
    // The symlink leads to a file outside the folder and must be left out, like the EPUB, the
    // nested file and the .pdf directory.
    QFile::link(outside.write(QStringLiteral("secret.txt"), "s"), folder.filePath(QStringLiteral("escape.txt")));

    const QString page = pageOf(served, "/");
    // Files just written show today's date, and the size column uses FormatSize, 1536 bytes here.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</a>\r\n       </div>\r\n</body>\r\n</html>\r\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>我的图书库</title>")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("<a href=\"/%E6%96%97%E7%A0%B4%E8%8B%8D%E7%A9%B9.mobi\" title=\"斗破苍穹.mobi\" "
                                     "download=\"斗破苍穹.mobi\">\r\n<div class=\"list\">\r\n"
                                     "   <div  style=\"width:65%;font-size: 2rem;\">斗破苍穹.mobi</div>\r\n"
                                     "   <div  style=\"width:20%\"> ")
                      + today + QStringLiteral("</div>\r\n   <div  style=\"width:14%\"> ") + FormatSize(1536)
                      + QStringLiteral(" </div>\r\n</div>\r\n</a>\r\n")));
    for (const QString &listed :
         {QStringLiteral("Upper.AZW3"), QStringLiteral("notes.pdf"), QStringLiteral("story.txt")})
        EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"/") + listed + QLatin1Char('"'))) << listed.toStdString();
    for (const QString &unlisted : {QStringLiteral("left-out.epub"), QStringLiteral("nested.txt"),
                                    QStringLiteral("folder.pdf"), QStringLiteral("escape.txt")})
        EXPECT_FALSE(page.contains(unlisted)) << unlisted.toStdString();
    // Four links for the four listed files means the page carries no other links.
    EXPECT_EQ(page.count(QStringLiteral("<a href=")), 4);
}

TEST(LibraryPageTest, EveryPathWithoutABookExtensionGetsThePage)
{
    ServedFolder served;
    served.folder().write(QStringLiteral("book.txt"), "t");
    const QString home = pageOf(served, "/");
    // Any path that is not a book, however deep, returns the same text as the root.
    for (const std::string path : {"/index.html", "/favicon.ico", "/some/deep/path"})
        EXPECT_EQ(pageOf(served, path), home) << path;
}

TEST(LibraryPageTest, AwkwardNamesAreEscapedAndLinkedEncoded)
{
    ServedFolder served;
    served.folder().write(QStringLiteral("a \"q\" <b> & #1 50%.txt"), "t");
    const QString page = pageOf(served, "/");
    // The href percent-encodes spaces, quotes, angle brackets, & , # and %. The title and download
    // attributes escape only &, ", < and >, and keep # and % as they are.
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"/a%20%22q%22%20%3Cb%3E%20%26%20%231%2050%25.txt\" "
                                             "title=\"a &quot;q&quot; &lt;b&gt; &amp; #1 50%.txt\" "
                                             "download=\"a &quot;q&quot; &lt;b&gt; &amp; #1 50%.txt\">")));
    // With no raw <b> left, a file name cannot add markup to the page.
    EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
}

TEST(LibraryPageTest, FilesAddedWhileServingShowWithoutARestart)
{
    ServedFolder served;
    EXPECT_FALSE(pageOf(served, "/").contains(QStringLiteral("later.pdf")));
    served.folder().write(QStringLiteral("later.pdf"), "p");
    // The second fetch lists a file written after the first, so the listing is read from the
    // folder on each request.
    EXPECT_TRUE(pageOf(served, "/").contains(QStringLiteral("later.pdf")));
}

} // namespace
