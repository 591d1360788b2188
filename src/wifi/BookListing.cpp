/*
 * Builds the list of books a shared folder offers, and decides whether a request path asks for a
 * book. listBooks walks the folder's files, hidden ones included, and keeps those whose suffix
 * BookFormats offers. It drops symbolic links that resolveSharedPath does not place inside the
 * folder, then appends the entries foreignNamedFiles reports for nameCodePage. Each kept entry
 * becomes a ListedBook through listedBook.
 */
#include "wifi/BookListing.h"

#include "text/FormatSize.h"
#include "wifi/ForeignNamedFiles.h"
#include "wifi/SharedPath.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// These formats are always offered. EPUB is kept apart because it is offered only when
// BookFormats::epub is set, yet isBookRequest counts it in every case.
const QLatin1String libraryFormats[] = {QLatin1String("mobi"), QLatin1String("pdf"), QLatin1String("txt"),
                                        QLatin1String("azw3")};
const QLatin1String epubFormat("epub");

ListedBook listedBook(const QString &name, qint64 size, const QDateTime &created, const QDateTime &modified)
{
    // The date is the creation day in local time, and the format is the suffix upper-cased, so
    // "a.mobi" gives "MOBI". The modification time keeps its full precision, converted to UTC.
    return {name,
            created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")),
            FormatSize(size),
            QFileInfo(name).suffix().toUpper(),
            size,
            modified.toUTC()};
}

ListedBook listedBook(const QFileInfo &file)
{
    // Most Linux file systems keep no creation time; the last change stands in for it.
    const QDateTime birth = file.birthTime();
    return listedBook(file.fileName(), file.size(), birth.isValid() ? birth : file.lastModified(), file.lastModified());
}

} // namespace

bool BookFormats::offers(const QString &suffix) const
{
    if (epub && suffix.compare(epubFormat, Qt::CaseInsensitive) == 0)
        return true;
    // The comparison ignores case, so "PDF" and "Pdf" are offered just like "pdf". An empty suffix
    // matches no format.
    for (const QLatin1String format : libraryFormats) {
        if (suffix.compare(format, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isBookRequest(const QString &path)
{
    // Each format is searched for with its leading dot, so the path must contain ".pdf" and not
    // merely "pdf".
    const auto containsFormat = [&path](QLatin1String format) {
        return path.contains(QLatin1Char('.') + format, Qt::CaseInsensitive);
    };
    if (containsFormat(epubFormat))
        return true;
    for (const QLatin1String format : libraryFormats) {
        if (containsFormat(format))
            return true;
    }
    return false;
}

QList<ListedBook> listBooks(const QString &folder, BookFormats formats, const QString &nameCodePage)
{
    QList<ListedBook> books;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo file = entries.fileInfo();
        if (!formats.offers(file.suffix()))
            continue;
        // A link to a file outside the folder would be listed but refused on download.
        if (file.isSymLink() && resolveSharedPath(folder, file.fileName()).verdict != SharedPath::Inside)
            continue;
        books.append(listedBook(file));
    }
    // These entries carry only one time, which serves as both the creation date and the
    // modification time.
    for (const ForeignNamedFile &file : foreignNamedFiles(folder, nameCodePage)) {
        if (formats.offers(QFileInfo(file.name).suffix()))
            books.append(listedBook(file.name, file.size, file.modified, file.modified));
    }
    return books;
}
