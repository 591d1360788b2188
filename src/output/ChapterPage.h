#pragma once

// The preview page of one chapter: the HTML fragment of its lines and the head that styles
// it with the book's typography. Pure functions over snapshots, so the page can be built on
// a worker while the interface keeps running.

#include "core/BookModel.h"
#include "core/Vars.h"
#include "text/TextLines.h"

#include <QString>
#include <QStringList>

// The fragment: the title as a <strong> element and one <P> per non-empty body line, each
// carrying its line number as id (the title carries the first body line's). At the end of a
// volume's last chapter the next volume's heading line is left out. Titles and lines are
// HTML-escaped, so text from a downloaded novel shows exactly as written and never becomes
// markup. A Space of 0 counts as 3.
QString ChapterToHtml(const Chapter &chapter, const Book &book, const TextLines &lines, int space);

// Everything in front of the fragment: the document start and the style sheet built from
// the typography values exactly as stored.
QString PageHead(const TBookPram &typography);

// The whole page handed to the browser; empty when the fragment is blank (nothing to show).
QString chapterPage(const TBookPram &typography, const QString &fragment);
