/*
 * Checks the OPDS catalogue the server offers as Atom XML. parseFeed flattens a response into the
 * titles, links and entries of the feed, and the tests then follow the links it finds. Acquisition
 * links must download with the stated type and length, image links must return pictures, and
 * navigation links must lead to further feeds. The fixture class fills the folder with two
 * converted books in three formats each, so that grouping, titles, authors and dates can be
 * checked.
 */
#include "ServedFolder.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Holds the attributes of one Atom link as text; an attribute missing from the element comes out
// as an empty string.
struct FeedLink {
    QString rel;
    QString href;
    QString type;
    QString length;
};

struct FeedEntry {
    QString title;
    QString author;
    QList<FeedLink> links;

    // Returns the links with the given rel in document order, or an empty list if there are none.
    QList<FeedLink> linksOf(const QString &rel) const
    {
        QList<FeedLink> found;
        for (const FeedLink &link : links) {
            if (link.rel == rel)
                found.append(link);
        }
        return found;
    }
};

struct Feed {
    QStringList titles; // the feed's and every entry's
    // Holds every link in the document, including those also copied into an entry.
    QList<FeedLink> links;
    QList<FeedEntry> entries;
};

// Walks start elements only and requires each one to be in the Atom namespace. End tags are not
// tracked, so everything after an entry starts is credited to the latest entry. A link goes into
// feed.links and, once an entry has begun, into that entry too. Titles are kept in order the same
// way, and a name element sets the author only inside an entry.
Feed parseFeed(const std::string &body)
{
    Feed feed;
    QXmlStreamReader xml(QByteArray::fromStdString(body));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        EXPECT_EQ(xml.namespaceUri(), QLatin1String("http://www.w3.org/2005/Atom"));
        if (xml.name() == QLatin1String("entry")) {
            feed.entries.append(FeedEntry{});
        } else if (xml.name() == QLatin1String("link")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const FeedLink link{attributes.value(QLatin1String("rel")).toString(),
                                attributes.value(QLatin1String("href")).toString(),
                                attributes.value(QLatin1String("type")).toString(),
                                attributes.value(QLatin1String("length")).toString()};
            feed.links.append(link);
            if (!feed.entries.isEmpty())
                feed.entries.last().links.append(link);
        } else if (xml.name() == QLatin1String("title")) {
            // readElementText consumes the text and end tag of the title before the next readNext.
            feed.titles.append(xml.readElementText());
            if (!feed.entries.isEmpty())
                feed.entries.last().title = feed.titles.last();
        } else if (xml.name() == QLatin1String("name") && !feed.entries.isEmpty()) {
            feed.entries.last().author = xml.readElementText();
        }
    }
    // A malformed document, such as one holding a raw control character, fails here, though
    // whatever was read is still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return feed;
}

TEST(OpdsFeedTest, AcquisitionFeedOfTheListedBooks)
{
    ServedFolder served;
    served.folder().write(QStringLiteral("斗破苍穹.mobi"), "mobi!");
    served.folder().write(QStringLiteral("a <&> \"b\".AZW3"), "az");
    served.folder().write(QStringLiteral("left-out.epub"), "e");
    // A control character in a file name would make the whole feed unreadable.
    served.folder().write(QStringLiteral("bell\u0007.mobi"), "ring");

    const httplib::Result result = served.get("/opds");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/atom+xml;profile=opds-catalog;kind=acquisition");
    const Feed feed = parseFeed(result->body);

    // Entry order is not checked, so titles are sorted. They are the file names without extension,
    // with the control character dropped, plus the feed's own title.
    QStringList titles = feed.titles;
    titles.sort();
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("a <&> \"b\""), QStringLiteral("bell"), QStringLiteral("我的图书库"),
                           QStringLiteral("斗破苍穹")}));
    QList<FeedLink> acquisitions;
    for (const FeedLink &link : feed.links) {
        if (link.rel == QLatin1String("http://opds-spec.org/acquisition"))
            acquisitions.append(link);
    }
    // Three links for three listed books: the EPUB stays out while sharing it is off.
    ASSERT_EQ(acquisitions.size(), 3);
    for (const FeedLink &link : acquisitions) {
        const httplib::Result download = served.get(link.href.toStdString());
        ASSERT_TRUE(download) << link.href.toStdString();
        EXPECT_EQ(download->status, 200);
        EXPECT_EQ(download->get_header_value("Content-Type"), link.type.toStdString());
        // The length attribute must equal the number of bytes actually downloaded.
        EXPECT_EQ(QString::number(download->body.size()), link.length);
    }
}

// Two books made by quirn-cli in three formats each; the first one's files renamed, so that
// only the books themselves know its title.
class OpdsCatalogueTest : public testing::Test {
protected:
    // EPUB sharing is on here so each book is listed in all three formats. runCli writes the
    // converted books straight into the served folder and must exit with 0.
    void SetUp() override
    {
        WifiServerOptions options;
        options.shareEpub = true;
        served = std::make_unique<ServedFolder>(options);
        const QString dir = served->folder().path();
        const struct {
            const char *fixture, *title, *author;
        } books[] = {{"simp-utf8.txt", "西游记", "吴承恩"}, {"trad-utf8.txt", "紅樓夢", "曹雪芹"}};
        for (const auto &book : books) {
            const ProcessResult made = runCli({QStringLiteral("convert"), testDataPath(QString::fromLatin1(book.fixture)),
                                               QStringLiteral("--formats=epub,mobi,azw3"), QStringLiteral("--title"),
                                               QString::fromUtf8(book.title), QStringLiteral("--author"),
                                               QString::fromUtf8(book.author), QStringLiteral("--output-dir"), dir});
            ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        }
        for (const char *suffix : {".epub", ".mobi", ".azw3"}) {
            // The renames only succeed if the converter named its outputs after the title.
            ASSERT_TRUE(QDir(dir).rename(QStringLiteral("西游记") + QLatin1String(suffix),
                                         QStringLiteral("xyj") + QLatin1String(suffix)));
            // 紅樓夢 is the newer book.
            QFile file(QDir(dir).filePath(QStringLiteral("xyj") + QLatin1String(suffix)));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // setFileTime works only on an open file; every xyj format is dated three days back.
            file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3), QFileDevice::FileModificationTime);
        }
    }

    // Fetches a path, expects 200 with the given type and parses the body; a failed request gives
    // an empty Feed.
    Feed feedAt(const std::string &path, const std::string &contentType)
    {
        const httplib::Result result = served->get(path);
        EXPECT_TRUE(result && result->status == 200) << path;
        if (!result)
            return {};
        EXPECT_EQ(result->get_header_value("Content-Type"), contentType) << path;
        return parseFeed(result->body);
    }

    std::unique_ptr<ServedFolder> served;
};

TEST_F(OpdsCatalogueTest, OneEntryPerBookWithItsFormatsCoverAuthorAndTitle)
{
    const Feed feed = feedAt("/opds", "application/atom+xml;profile=opds-catalog;kind=acquisition");
    // Six files make two entries, so the formats of one book are grouped into one entry.
    ASSERT_EQ(feed.entries.size(), 2);
    for (const FeedEntry &entry : feed.entries) {
        // Titles and authors come from the metadata given to the converter in SetUp.
        const bool first = entry.title == QStringLiteral("西游记");
        EXPECT_TRUE(first || entry.title == QStringLiteral("紅樓夢")) << entry.title.toStdString();
        EXPECT_EQ(entry.author, first ? QStringLiteral("吴承恩") : QStringLiteral("曹雪芹"));
        QStringList types;
        for (const FeedLink &link : entry.linksOf(QStringLiteral("http://opds-spec.org/acquisition"))) {
            types.append(link.type);
            const httplib::Result download = served->get(link.href.toStdString());
            ASSERT_TRUE(download && download->status == 200) << link.href.toStdString();
            EXPECT_EQ(QString::number(download->body.size()), link.length);
        }
        types.sort();
        EXPECT_EQ(types, (QStringList{QStringLiteral("application/epub+zip"), QStringLiteral("application/vnd.amazon.ebook"),
                                      QStringLiteral("application/x-mobipocket-ebook")}));
        // Each entry needs exactly one cover and one thumbnail. Each must be served with the type
        // its link states and be more than 100 bytes long.
        for (const char *rel : {"http://opds-spec.org/image", "http://opds-spec.org/image/thumbnail"}) {
            const QList<FeedLink> pictures = entry.linksOf(QString::fromLatin1(rel));
            ASSERT_EQ(pictures.size(), 1) << rel;
            const httplib::Result picture = served->get(pictures.first().href.toStdString());
            ASSERT_TRUE(picture && picture->status == 200) << pictures.first().href.toStdString();
            EXPECT_EQ(picture->get_header_value("Content-Type"), pictures.first().type.toStdString());
            EXPECT_GT(picture->body.size(), 100u);
        }
    }
    // A cover request whose book parameter points outside the folder gets 404.
    const httplib::Result stranger = served->get("/opds/cover?book=..%2F..%2Fetc%2Fpasswd");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 404);
}

TEST_F(OpdsCatalogueTest, NavigationByAuthorAndNewest)
{
    const Feed newest = feedAt("/opds/new", "application/atom+xml;profile=opds-catalog;kind=acquisition");
    ASSERT_EQ(newest.entries.size(), 2);
    // Entries are ordered newest first by modification time, so the book not dated back comes
    // first.
    EXPECT_EQ(newest.entries[0].title, QStringLiteral("紅樓夢"));

    const Feed authors = feedAt("/opds/authors", "application/atom+xml;profile=opds-catalog;kind=navigation");
    ASSERT_EQ(authors.entries.size(), 2);
    for (const FeedEntry &author : authors.entries) {
        // Each author entry links to its own books with rel subsection, one book per author here.
        const QList<FeedLink> books = author.linksOf(QStringLiteral("subsection"));
        ASSERT_EQ(books.size(), 1);
        const Feed own = feedAt(books.first().href.toStdString(),
                                "application/atom+xml;profile=opds-catalog;kind=acquisition");
        ASSERT_EQ(own.entries.size(), 1) << books.first().href.toStdString();
        // The only entry of the author's acquisition feed must name the author that the navigation
        // entry shows as its title.
        EXPECT_EQ(own.entries.first().author, author.title);
    }
}

} // namespace
