#pragma once

// What a shared book says about itself, for the catalogue that reading apps browse: the
// metadata records of MOBI and AZW3 books, the package document of EPUB books.

#include <QByteArray>
#include <QString>

struct BookMetadata {
    QString title;  // empty when the book names none
    QString author; // likewise
    QByteArray coverType; // the cover picture's media type; empty when the book has none
};

// Nothing for other files and for books that cannot be read.
BookMetadata readBookMetadata(const QString &path);

// The book's cover picture as stored, or its thumbnail when asked for and the book has one
// (the cover otherwise); empty when there is none.
QByteArray readBookCover(const QString &path, bool thumbnail);

// "image/jpeg", "image/png" or "image/gif" by the picture's signature; empty for others.
QByteArray pictureType(const QByteArray &picture);
