#include "output/BookFileName.h"

#include "text/TrimTxt.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace {

// NAME_MAX of the usual Linux file systems, in bytes, less room for ".epub" and the 12
// characters the archive writer adds to it for its temporary file (measured: a longer stem
// fails to pack).
constexpr qsizetype longestStemBytes = 255 - 5 - 12;

QString shortened(const QString &stem)
{
    if (QFile::encodeName(stem).size() <= longestStemBytes)
        return stem;
    // Cut at a character boundary, so a surrogate pair or a character with its marks stays whole.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    qsizetype kept = 0;
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        if (QFile::encodeName(stem.left(next)).size() > longestStemBytes)
            break;
        kept = next;
    }
    return stem.left(kept);
}

} // namespace

QString bookFileName(const QString &bookName)
{
    QString name = bookName;
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // A name starting with a dot is hidden in every file manager.
    for (qsizetype i = 0; i < name.size() && name[i] == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name;
}

QString bookFileStem(const TBookPram &book)
{
    QString title = TrimTxt(book.BookName);
    if (title.isEmpty())
        title = TrimTxt(QFileInfo(book.BookPath).completeBaseName());
    if (title.isEmpty())
        title = QStringLiteral("book");
    return shortened(bookFileName(title));
}
