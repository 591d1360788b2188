#pragma once

#include "core/Vars.h"

#include <QImage>

// The ways a cover can be encoded, indexed as SaveImageMode: 0 tries 3, 2 and 1 in turn.
enum class CoverSaveMode { Auto = 0, Plain = 1, Codec = 2, Component = 3 };

// The file the cover is saved as: cover.png in the EPUB source tree of the work directory.
QString coverFilePath(const TBookPram &book);

// Replaces cover.png in the source tree (created when missing) with the cover, encoded the
// way SaveImageMode says; an unknown mode is read as Auto. Answers whether the file exists
// afterwards; a failed attempt leaves no file behind.
bool SaveCoverFile(const QImage &cover, const MobiParm &parm);
// The same with an explicit target, for the make-book job's default cover.
bool SaveCoverFile(const QImage &cover, const QString &path, int saveImageMode);
