/*
 * Loads an e-book into the workspace in place of a text. On success, the lines, book model and
 * source metadata replace the workspace's, and the book's title and author replace the names in
 * Parm. Pictures the lines cannot hold come back as a note.
 */
#include "ebook/EpubWorkspace.h"

#include "ebook/EpubBook.h"

namespace {

constexpr qsizetype picturesNamed = 5;

QString picturesNote(const QStringList &pictures)
{
    if (pictures.isEmpty())
        return QString();
    QStringList names;
    // Names at most five pictures by file name. Example: seven pictures give the count 7, five
    // names, and the trailing mark for the rest.
    for (const QString &picture : pictures.first(qMin(picturesNamed, pictures.size())))
        names.append(picture.section(QLatin1Char('/'), -1));
    return QStringLiteral("书中的 %1 张插图未能保留：%2%3")
        .arg(pictures.size())
        .arg(names.join(QStringLiteral("、")), pictures.size() > picturesNamed ? QStringLiteral("等") : QString());
}

} // namespace

EpubLoad LoadEpub(Workspace &workspace, const std::stop_token &stop)
{
    EpubImport book = readEpub(workspace.Parm.BookPram.BookPath, stop);
    // On an error or a requested stop, the workspace is left as it was.
    if (!book.error.isEmpty() || stop.stop_requested())
        return {book.error, QString()};
    workspace.TxtLines = std::move(book.lines);
    workspace.TxtCodePage.clear();
    workspace.BookJson = std::move(book.book);
    workspace.source = {book.title, book.author, book.language, book.cover};
    TBookPram &parm = workspace.Parm.BookPram;
    if (!book.title.isEmpty())
        parm.BookName = book.title;
    if (!book.author.isEmpty())
        parm.ZZName = book.author;
    return {QString(), picturesNote(book.pictures)};
}
