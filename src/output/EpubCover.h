#pragma once

// The cover picture an EPUB carries. Books are mailed and served, and a photograph or a drawn
// cover is a third of its size as a JPEG; a picture with transparency, or line art that
// JPEG makes larger, stays the PNG it is.

#include <QByteArray>
#include <QString>

struct EpubCover {
    QString name = QStringLiteral("cover.png"); // its entry in the book
    QString mediaType = QStringLiteral("image/png");
    QByteArray bytes;
};

EpubCover epubCover(const QByteArray &png);
