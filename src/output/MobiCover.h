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
