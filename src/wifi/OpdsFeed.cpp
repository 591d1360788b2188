#include "wifi/OpdsFeed.h"

#include "output/XmlText.h"
#include "wifi/BookListing.h"
#include "wifi/DownloadHeaders.h"
#include "wifi/LibraryPage.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

QString atomTime(const QDateTime &time) { return time.toUTC().toString(Qt::ISODate); }

void writeLink(QXmlStreamWriter &xml, const QString &rel, const QString &href, const QString &type)
{
    xml.writeEmptyElement(QStringLiteral("link"));
    xml.writeAttribute(QStringLiteral("rel"), rel);
    xml.writeAttribute(QStringLiteral("href"), href);
    xml.writeAttribute(QStringLiteral("type"), type);
}

void writeEntry(QXmlStreamWriter &xml, const ListedBook &book)
{
    const QString href = QString::fromLatin1(bookHref(book.name));
    xml.writeStartElement(QStringLiteral("entry"));
    // XML 1.0 cannot carry control characters, which a file name may hold.
    xml.writeTextElement(QStringLiteral("title"), allowedXmlCharacters(QFileInfo(book.name).completeBaseName()));
    xml.writeTextElement(QStringLiteral("id"), QStringLiteral("urn:quirn:book:") + href.mid(1));
    xml.writeTextElement(QStringLiteral("updated"), atomTime(book.modified));
    xml.writeTextElement(QStringLiteral("content"), book.format + QStringLiteral(", ") + book.size);
    writeLink(xml, QStringLiteral("http://opds-spec.org/acquisition"), href,
              QString::fromLatin1(bookContentType(book.name)));
    xml.writeAttribute(QStringLiteral("length"), QString::number(book.bytes));
    xml.writeEndElement();
}

} // namespace

QByteArray opdsFeed(const QString &folder, BookFormats formats, const QString &nameCodePage)
{
    const QList<ListedBook> books = listBooks(folder, formats, nameCodePage);
    QDateTime updated = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    for (const ListedBook &book : books)
        updated = std::max(updated, book.modified);

    QByteArray feed;
    QXmlStreamWriter xml(&feed);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2005/Atom"));
    xml.writeStartElement(QStringLiteral("feed"));
    xml.writeTextElement(QStringLiteral("id"), QStringLiteral("urn:quirn:library"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("我的图书库"));
    xml.writeTextElement(QStringLiteral("updated"), atomTime(updated));
    xml.writeStartElement(QStringLiteral("author"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Quirn"));
    xml.writeEndElement();
    const QString type = QString::fromLatin1(OpdsContentType);
    writeLink(xml, QStringLiteral("self"), QStringLiteral("/opds"), type);
    writeLink(xml, QStringLiteral("start"), QStringLiteral("/opds"), type);
    for (const ListedBook &book : books)
        writeEntry(xml, book);
    xml.writeEndDocument();
    return feed;
}
