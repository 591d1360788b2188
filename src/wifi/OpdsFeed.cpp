/*
 * Builds the OPDS catalogue feeds, which are Atom XML, from the shared folder. catalogueBooks
 * merges listed files that share a file name stem into one book and fills its title, author and
 * cover from its formats in metadata order. opdsFeed then sorts or filters these books for the
 * requested page and writes either one acquisition entry per book or, for the authors page, one
 * navigation entry per author. opdsPageAt maps a request path and an author parameter to a page,
 * and opdsPicture reads a cover only for a name the listing contains.
 */
#include "wifi/OpdsFeed.h"

#include "output/XmlText.h"
#include "wifi/BookMetadata.h"
#include "wifi/DownloadHeaders.h"
#include "wifi/LibraryPage.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// This name is given to every book whose formats state no author, so all such books also share one
// author page.
const QString unknownAuthor = QStringLiteral("佚名");

// One book, shared in one or more formats under one file name stem.
struct CatalogueBook {
    // The file name without its last extension; for example, "a.b.mobi" and "a.b.epub" both give
    // "a.b" and become one book.
    QString stem;
    QList<ListedBook> files;
    BookMetadata metadata;
    QString coverFile; // the file the pictures come from
    QByteArray coverType;
    // The newest modification time among the book's files. It orders the newest page and feeds the
    // updated times.
    QDateTime updated;

    // When no format stated a title or author, the stem and the fixed author name stand in.
    QString title() const { return metadata.title.isEmpty() ? stem : metadata.title; }
    QString author() const { return metadata.author.isEmpty() ? unknownAuthor : metadata.author; }
};

// Formats that state their metadata, best first: the pictures of MOBI and AZW3 books come
// with a thumbnail.
int metadataRank(const ListedBook &file)
{
    static const QStringList order = {QStringLiteral("AZW3"), QStringLiteral("MOBI"), QStringLiteral("EPUB")};
    const qsizetype rank = order.indexOf(file.format);
    // A format outside the list ranks 3, after all listed ones, so a PDF or TXT file is read last.
    return rank < 0 ? int(order.size()) : int(rank);
}

QList<CatalogueBook> catalogueBooks(const QString &folder, BookFormats formats, const QString &nameCodePage)
{
    QList<CatalogueBook> books;
    QHash<QString, qsizetype> byStem;
    // The first file of a stem fixes the book's place in the list, so books keep the listing order
    // of their first files; byStem maps each stem to that index.
    for (const ListedBook &file : listBooks(folder, formats, nameCodePage)) {
        const QString stem = QFileInfo(file.name).completeBaseName();
        auto found = byStem.constFind(stem);
        if (found == byStem.cend()) {
            found = byStem.insert(stem, books.size());
            books.append({stem, {}, {}, {}, {}, file.modified});
        }
        CatalogueBook &book = books[*found];
        book.files.append(file);
        book.updated = std::max(book.updated, file.modified);
    }
    for (CatalogueBook &book : books) {
        // A ranked copy is sorted so that book.files keeps the listing order for the summary and
        // the acquisition links. The stable sort keeps equally ranked files in listing order.
        QList<ListedBook> ranked = book.files;
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const ListedBook &a, const ListedBook &b) { return metadataRank(a) < metadataRank(b); });
        for (const ListedBook &file : std::as_const(ranked)) {
            const BookMetadata metadata = readBookMetadata(QDir(folder).filePath(file.name));
            // Fields fill first come, first kept. An AZW3 title wins over an EPUB one, and the
            // cover comes from the first ranked file that reports a cover type, which need not be
            // the file that gave the title.
            if (book.metadata.title.isEmpty())
                book.metadata.title = metadata.title;
            if (book.metadata.author.isEmpty())
                book.metadata.author = metadata.author;
            if (book.coverFile.isEmpty() && !metadata.coverType.isEmpty()) {
                book.coverFile = file.name;
                book.coverType = metadata.coverType;
            }
        }
    }
    return books;
}

// Converted to UTC first, so the ISO text ends in "Z" whatever zone the time was in.
QString atomTime(const QDateTime &time) { return time.toUTC().toString(Qt::ISODate); }

void writeLink(QXmlStreamWriter &xml, const QString &rel, const QString &href, const QString &type)
{
    xml.writeEmptyElement(QStringLiteral("link"));
    xml.writeAttribute(QStringLiteral("rel"), rel);
    xml.writeAttribute(QStringLiteral("href"), href);
    xml.writeAttribute(QStringLiteral("type"), type);
}

QString withParameter(const QString &path, const QString &name, const QString &value)
{
    // Only the value is percent-encoded; the path and the parameter name go in as given. For
    // example, ("/opds/authors", "author", "A B") gives "/opds/authors?author=A%20B".
    return path + QLatin1Char('?') + name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

void writeBookEntry(QXmlStreamWriter &xml, const CatalogueBook &book)
{
    xml.writeStartElement(QStringLiteral("entry"));
    // XML 1.0 cannot carry control characters, which a file name may hold.
    xml.writeTextElement(QStringLiteral("title"), allowedXmlCharacters(book.title()));
    xml.writeStartElement(QStringLiteral("author"));
    xml.writeTextElement(QStringLiteral("name"), allowedXmlCharacters(book.author()));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("id"),
                         QStringLiteral("urn:quirn:book:") + QString::fromLatin1(bookHref(book.stem)).mid(1));
    xml.writeTextElement(QStringLiteral("updated"), atomTime(book.updated));
    QStringList formats;
    // One "format size" pair per file, in listing order, using the listing's display size text.
    for (const ListedBook &file : book.files)
        formats.append(file.format + QLatin1Char(' ') + file.size);
    xml.writeTextElement(QStringLiteral("summary"), formats.join(QStringLiteral(", ")));
    if (!book.coverFile.isEmpty()) {
        // The thumbnail is taken to be of the cover's type, as the MOBI and AZW3 books made here have
        // both in JPEG; an EPUB's thumbnail is its cover.
        const QString type = QString::fromLatin1(book.coverType);
        // The book parameter carries the cover file's name, which opdsPicture matches against the
        // listing before reading anything.
        writeLink(xml, QStringLiteral("http://opds-spec.org/image"),
                  withParameter(OpdsCoverPath, QStringLiteral("book"), book.coverFile), type);
        writeLink(xml, QStringLiteral("http://opds-spec.org/image/thumbnail"),
                  withParameter(OpdsThumbnailPath, QStringLiteral("book"), book.coverFile), type);
    }
    for (const ListedBook &file : book.files) {
        writeLink(xml, QStringLiteral("http://opds-spec.org/acquisition"), QString::fromLatin1(bookHref(file.name)),
                  QString::fromLatin1(bookContentType(file.name)));
        // These attributes are added to the link element that writeLink has just opened empty, so
        // length and title belong to this acquisition link.
        xml.writeAttribute(QStringLiteral("length"), QString::number(file.bytes));
        xml.writeAttribute(QStringLiteral("title"), file.format);
    }
    xml.writeEndElement();
}

void writeNavigationEntry(QXmlStreamWriter &xml, const QString &title, const QString &id, const QString &href,
                          const QDateTime &updated, const QString &content)
{
    xml.writeStartElement(QStringLiteral("entry"));
    xml.writeTextElement(QStringLiteral("title"), allowedXmlCharacters(title));
    xml.writeTextElement(QStringLiteral("id"), id);
    xml.writeTextElement(QStringLiteral("updated"), atomTime(updated));
    xml.writeTextElement(QStringLiteral("content"), content);
    // The subsection leads to one author's books, which form an acquisition feed, so the link
    // carries that type.
    writeLink(xml, QStringLiteral("subsection"), href, QString::fromLatin1(OpdsContentType));
    xml.writeEndElement();
}

QString selfPath(const OpdsPage &page)
{
    switch (page.kind) {
    case OpdsPage::Kind::Newest: return QStringLiteral("/opds/new");
    case OpdsPage::Kind::Authors: return QStringLiteral("/opds/authors");
    case OpdsPage::Kind::ByAuthor: return withParameter(QStringLiteral("/opds/authors"), QStringLiteral("author"), page.author);
    case OpdsPage::Kind::AllBooks: break;
    }
    // AllBooks breaks out of the switch to share this default path.
    return QStringLiteral("/opds");
}

QString pageTitle(const OpdsPage &page)
{
    switch (page.kind) {
    case OpdsPage::Kind::Newest: return QStringLiteral("最新图书");
    case OpdsPage::Kind::Authors: return QStringLiteral("按作者");
    // One author's page is titled by that author's name.
    case OpdsPage::Kind::ByAuthor: return page.author;
    case OpdsPage::Kind::AllBooks: break;
    }
    return QStringLiteral("我的图书库");
}

} // namespace

std::optional<OpdsPage> opdsPageAt(const QString &path, const QString &author)
{
    QString route = path;
    // A trailing slash is dropped, except on a bare "/", so "/opds/" matches the same page as
    // "/opds".
    if (route.size() > 1 && route.endsWith(QLatin1Char('/')))
        route.chop(1);
    if (route == QLatin1String("/opds"))
        return OpdsPage{};
    if (route == QLatin1String("/opds/new"))
        return OpdsPage{OpdsPage::Kind::Newest, {}};
    if (route == QLatin1String("/opds/authors"))
        return author.isEmpty() ? OpdsPage{OpdsPage::Kind::Authors, {}} : OpdsPage{OpdsPage::Kind::ByAuthor, author};
    return std::nullopt;
}

OpdsDocument opdsFeed(const QString &folder, BookFormats formats, const QString &nameCodePage, const OpdsPage &page)
{
    // The listing and every file's metadata are read from disk on each request, so new files show
    // at once.
    QList<CatalogueBook> books = catalogueBooks(folder, formats, nameCodePage);
    if (page.kind == OpdsPage::Kind::Newest) {
        // Newest first; books with equal times keep their listing order.
        std::stable_sort(books.begin(), books.end(),
                         [](const CatalogueBook &a, const CatalogueBook &b) { return a.updated > b.updated; });
    } else if (page.kind == OpdsPage::Kind::ByAuthor) {
        // The match uses author(), so books that state no author match the fallback name and share
        // its page.
        books.removeIf([&](const CatalogueBook &book) { return book.author() != page.author; });
    }
    // Starts at the Unix epoch, so a folder with no books still gets a valid updated time.
    QDateTime updated = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    for (const CatalogueBook &book : std::as_const(books))
        updated = std::max(updated, book.updated);

    OpdsDocument document;
    // Only the author list is a navigation feed; every other page, one author's included, lists
    // books to download.
    const bool navigation = page.kind == OpdsPage::Kind::Authors;
    document.contentType = navigation ? OpdsNavigationType : OpdsContentType;
    QXmlStreamWriter xml(&document.body);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2005/Atom"));
    xml.writeStartElement(QStringLiteral("feed"));
    xml.writeTextElement(QStringLiteral("id"), QStringLiteral("urn:quirn:library") + selfPath(page));
    xml.writeTextElement(QStringLiteral("title"), allowedXmlCharacters(pageTitle(page)));
    xml.writeTextElement(QStringLiteral("updated"), atomTime(updated));
    xml.writeStartElement(QStringLiteral("author"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Quirn"));
    xml.writeEndElement();
    const QString acquisition = QString::fromLatin1(OpdsContentType);
    // The self link carries this page's own type, and the start and newest links point at
    // acquisition feeds.
    writeLink(xml, QStringLiteral("self"), selfPath(page), QString::fromLatin1(document.contentType));
    writeLink(xml, QStringLiteral("start"), QStringLiteral("/opds"), acquisition);
    writeLink(xml, QStringLiteral("http://opds-spec.org/sort/new"), QStringLiteral("/opds/new"), acquisition);
    writeLink(xml, QStringLiteral("related"), QStringLiteral("/opds/authors"), QString::fromLatin1(OpdsNavigationType));
    if (navigation) {
        // QMap orders authors by the numeric values of their characters, not by a locale's
        // collation. The pointers stay valid because books is not changed while the map is in use.
        QMap<QString, QList<const CatalogueBook *>> byAuthor;
        for (const CatalogueBook &book : std::as_const(books))
            byAuthor[book.author()].append(&book);
        for (auto it = byAuthor.cbegin(); it != byAuthor.cend(); ++it) {
            QDateTime latest = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
            for (const CatalogueBook *book : it.value())
                latest = std::max(latest, book->updated);
            const QString href = withParameter(QStringLiteral("/opds/authors"), QStringLiteral("author"), it.key());
            writeNavigationEntry(xml, it.key(), QStringLiteral("urn:quirn:library") + href, href, latest,
                                 QStringLiteral("%1 本").arg(it.value().size()));
        }
    } else {
        for (const CatalogueBook &book : std::as_const(books))
            writeBookEntry(xml, book);
    }
    // writeEndDocument closes every element still open, the feed among them.
    xml.writeEndDocument();
    return document;
}

QByteArray opdsPicture(const QString &folder, BookFormats formats, const QString &nameCodePage, const QString &book,
                       bool thumbnail)
{
    // Only a listed book is opened: the name comes from the request.
    for (const ListedBook &file : listBooks(folder, formats, nameCodePage)) {
        // Only an exact match with a listed name is read, and any other name returns an empty
        // array.
        if (file.name == book)
            return readBookCover(QDir(folder).filePath(file.name), thumbnail);
    }
    return {};
}
