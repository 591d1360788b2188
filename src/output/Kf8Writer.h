#pragma once

// Our own KF8 writer: the book as an AZW3 file (XHTML chapter pages with the chosen typography
// as a style sheet, a two-level contents, cover and thumbnail, an optional embedded font),
// written straight from the book model, the text lines and the cover picture.

#include "core/BookModel.h"
#include "core/StatusView.h"
#include "core/Vars.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stop_token>

// Writes the book to azw3Path by way of a temporary file in the same folder, so a failed run
// leaves no partial book and any earlier file at that path untouched. fontBytes is a TrueType
// or OpenType font (already subset) that the pages use; empty for none. Answers an empty text
// on success, otherwise what went wrong. Reports progress through view (Text, Max, PoserVialue).
// A requested stop ends the work with no book.
QString writeAzw3(const TBookPram &book, const TextLines &lines, const Book &volumes, const QByteArray &coverPicture,
                  const QByteArray &fontBytes, const QString &azw3Path, StatusView &view,
                  const std::stop_token &stop = {});
