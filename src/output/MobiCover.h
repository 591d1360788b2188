#pragma once

// The cover of a MOBI book: the book's cover picture (PNG or JPEG) re-encoded as baseline
// JFIF JPEG, which every Kindle shows, plus a small thumbnail for the library view.

#include <QByteArray>
#include <QString>

struct MobiCoverImages {
    QByteArray cover;     // at most mobiCoverMaxBytes
    QByteArray thumbnail; // fits in 180 x 240
    QString error;        // why the picture could not be used; empty on success
};

inline constexpr qsizetype mobiCoverMaxBytes = 127 * 1024;

MobiCoverImages makeMobiCoverImages(const QByteArray &picture);

// The picture (PNG or JPEG) as a baseline JPEG of the same size; empty when it cannot be read.
QByteArray jpegOfPicture(const QByteArray &picture, int quality);
// Whether a PNG has an alpha channel or a transparent colour.
bool pngHasTransparency(const QByteArray &png);
