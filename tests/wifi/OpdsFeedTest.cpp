#include "ServedFolder.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct FeedLink {
    QString rel;
    QString href;
    QString type;
    QString length;
};

struct Feed {
    QStringList titles; // the feed's and every entry's
    QList<FeedLink> links;
};

Feed parseFeed(const std::string &body)
{
    Feed feed;
    QXmlStreamReader xml(QByteArray::fromStdString(body));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        EXPECT_EQ(xml.namespaceUri(), QLatin1String("http://www.w3.org/2005/Atom"));
        if (xml.name() == QLatin1String("link")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            feed.links.append({attributes.value(QLatin1String("rel")).toString(),
                               attributes.value(QLatin1String("href")).toString(),
                               attributes.value(QLatin1String("type")).toString(),
                               attributes.value(QLatin1String("length")).toString()});
        } else if (xml.name() == QLatin1String("title")) {
            feed.titles.append(xml.readElementText());
        }
    }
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
    ASSERT_EQ(acquisitions.size(), 3);
    for (const FeedLink &link : acquisitions) {
        const httplib::Result download = served.get(link.href.toStdString());
        ASSERT_TRUE(download) << link.href.toStdString();
        EXPECT_EQ(download->status, 200);
        EXPECT_EQ(download->get_header_value("Content-Type"), link.type.toStdString());
        EXPECT_EQ(QString::number(download->body.size()), link.length);
    }
}

} // namespace
