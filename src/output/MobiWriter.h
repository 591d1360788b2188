#pragma once

// Our own MOBI writer: the book as a MOBI 6 file (PalmDOC-compressed HTML, a two-level NCX
// index, inline table of contents, cover and thumbnail), written straight from the book
// model, the text lines and the cover picture.

#include "core/BookModel.h"
#include "core/StatusView.h"
#include "core/Vars.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stop_token>

// Writes the book to mobiPath by way of a temporary file in the same folder, so a failed run
// leaves no partial book and any earlier file at that path untouched. Answers an empty text on
// success, otherwise what went wrong. Reports progress through view (Text, Max, PoserVialue).
// A requested stop ends the work with no book.
QString writeMobi(const TBookPram &book, const TextLines &lines, const Book &volumes, const QByteArray &coverPicture,
                  const QString &mobiPath, StatusView &view, const std::stop_token &stop = {});
