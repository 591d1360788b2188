#pragma once

// The text stream of a MOBI book: the chapters in the older Kindle HTML dialect (no style
// sheets, <mbp:pagebreak/> between chapters), then the inline table of contents the guide
// names. Links are "filepos" byte offsets into this stream.

#include "core/BookModel.h"
#include "core/Vars.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstdint>

struct MobiHtml {
    QByteArray text;
    QList<uint32_t> chapterOffsets; // where each chapter starts, in book order
    uint32_t tocOffset = 0;         // where the inline table of contents starts: the end of the chapters
};

MobiHtml makeMobiHtml(const TBookPram &book, const TextLines &lines, const Book &volumes);

// Appends text as UTF-8 HTML character data: "&", "<", ">" and '"' as entities, control
// characters other than tab dropped, a lone surrogate as U+FFFD.
void appendHtmlText(QByteArray &out, QStringView text);
