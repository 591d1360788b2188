#pragma once

#include <QImage>
#include <QString>

// The ways a cover can be encoded, indexed as SaveImageMode: 0 tries 3, 2 and 1 in turn.
enum class CoverSaveMode {
    Auto = 0,
    Plain = 1,
    Codec = 2,
    Component = 3
};

// Replaces the file at path with the cover, encoded the way saveImageMode (SaveImageMode)
// says; an unknown mode is read as Auto. Answers whether the file exists afterwards; a
// failed attempt leaves no file behind.
bool SaveCoverFile(const QImage &cover, const QString &path, int saveImageMode);
