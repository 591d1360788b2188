#include "wifi/BookListing.h"

#include "text/FormatSize.h"
#include "wifi/SharedPath.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

bool isBookSuffix(const QString &suffix)
{
    for (const QLatin1String book : {QLatin1String("mobi"), QLatin1String("pdf"), QLatin1String("txt"),
                                     QLatin1String("azw3")}) {
        if (suffix.compare(book, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ListedBook listedBook(const QFileInfo &file)
{
    // Most Linux file systems keep no creation time; the last change stands in for it.
    const QDateTime birth = file.birthTime();
    const QDateTime created = birth.isValid() ? birth : file.lastModified();
    return {file.fileName(),
            created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")),
            FormatSize(file.size()),
            file.suffix().toUpper(),
            file.size(),
            file.lastModified().toUTC()};
}

} // namespace

QList<ListedBook> ListBooks(const QString &folder)
{
    QList<ListedBook> books;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo file = entries.fileInfo();
        if (!isBookSuffix(file.suffix()))
            continue;
        // A link to a file outside the folder would be listed but refused on download.
        if (file.isSymLink() && ResolveSharedPath(folder, file.fileName()).verdict != SharedPath::Inside)
            continue;
        books.append(listedBook(file));
    }
    return books;
}

bool IsBookRequest(const QString &path)
{
    for (const QLatin1String book : {QLatin1String(".mobi"), QLatin1String(".pdf"), QLatin1String(".txt"),
                                     QLatin1String(".azw3")}) {
        if (path.contains(book, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
