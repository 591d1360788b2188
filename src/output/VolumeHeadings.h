#pragma once

// Where a volume's heading shows in the book. The heading line lies inside the previous
// volume's last chapter; the pages drop it there, as the preview does, and show the
// volume's title at the top of its first chapter instead. Volumes without chapters have no
// page of their own: their titles open the next volume's first chapter.

#include "core/BookModel.h"
#include "text/TextLines.h"

#include <QString>
#include <QStringList>

// True when the book is divided into volumes: more than one volume holds chapters. A lone
// volume is the whole book (不分卷, or one recognised volume): its tables of contents list the
// chapters alone and its pages show no volume title. Volumes without chapters have nothing
// to point at and count for nothing.
bool bookHasVolumes(const Book &book);

// The name of the volume after the chapter's (the volume whose id is the chapter's pid + 1)
// without any blank, when the chapter is the last of its volume; otherwise empty.
QString nextVolumeName(const Book &book, const Chapter &chapter);

// What a chapter page shows besides the chapter's own title and lines.
struct ChapterPageFrame {
    // The titles of the volumes the chapter opens, in a book of several volumes: those left
    // without chapters just before its own, then its own. Else empty, and empty for a group of
    // the contents, which the text has no heading for.
    QStringList volumeTitles;
    // The headings, without any blank, of the volumes whose titles the next page shows; the
    // chapter's trailing lines that read so are dropped.
    QStringList closingHeadings;
};

// The frame of chapter chapterIndex of volume volumeIndex.
ChapterPageFrame chapterPageFrame(const Book &book, qsizetype volumeIndex, qsizetype chapterIndex);

// The end (exclusive) of the lines the chapter's page shows: its range within lines, less the
// trailing volume heading lines shown on the next page.
qsizetype chapterBodyEnd(const TextLines &lines, const Chapter &chapter, const ChapterPageFrame &frame);
