#pragma once

#include "core/Vars.h"

#include <QString>

// The book's file name stem: the title with path separators, control characters and leading
// dots replaced by "_", so a title can never name a file outside the work directory nor a
// hidden one.
QString bookFileName(const QString &bookName);

// The stem the books of this run are written under: bookFileName of the title, or of the
// text's own file name when the title is blank (a bare ".epub" would be a hidden file). A
// stem too long for the file system is shortened by whole characters, so that the stem with
// the longest extension we write still fits.
QString bookFileStem(const TBookPram &book);
