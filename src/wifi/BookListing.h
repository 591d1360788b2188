#pragma once

// The books a shared folder offers: regular files directly in it with one of the offered
// extensions, in the order the directory listing gives them.

#include <QDateTime>
#include <QList>
#include <QString>

struct ListedBook {
    QString name;   // file name with extension
    QString date;   // "yyyy-mm-dd" of the creation time, local time
    QString size;   // FormatSize of the length
    QString format; // extension upper-cased, e.g. "MOBI"
    qint64 bytes = 0;
    QDateTime modified; // UTC
};

// ".mobi", ".pdf", ".txt" and ".azw3", and ".epub" when sharing EPUB is on (reading apps on
// phones want it).
struct BookFormats {
    bool epub = false;

    bool offers(const QString &suffix) const;
};

// Whether a request path asks for a book: it contains one of the book extensions (".epub"
// too, shared or not) with its dot anywhere, letter case ignored. Other paths get the page.
bool isBookRequest(const QString &path);

// The code page that stored file names which are no UTF-8 are read in, such as GBK names
// from Windows archives: the ANSI code page, unless the caller knows another.
inline const QString DefaultNameCodePage = QStringLiteral("GB18030");

// Names that are no UTF-8 are listed decoded in nameCodePage.
QList<ListedBook> listBooks(const QString &folder, BookFormats formats = {},
                            const QString &nameCodePage = DefaultNameCodePage);
