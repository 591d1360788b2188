/*
 * Decides which volume titles and headings each chapter page shows, from the book's volume list
 * and its text lines. chapterPageFrame builds a chapter's frame, and chapterBodyEnd uses that
 * frame's closing headings to cut them from the chapter's last lines.
 */
#include "output/VolumeHeadings.h"

#include "analysis/VolumeModes.h"
#include "text/TrimTxt.h"

bool bookHasVolumes(const Book &book)
{
    int withChapters = 0;
    for (const Volume &volume : book)
        withChapters += volume.list.isEmpty() ? 0 : 1;
    return withChapters > 1;
}

QString nextVolumeName(const Book &book, const Chapter &chapter)
{
    if (chapter.index != lastChapterIndex)
        return QString();
    for (const Volume &volume : book) {
        if (volume.id == chapter.pid + 1)
            return TrimTxt(volume.juanName, true);
    }
    return QString();
}

ChapterPageFrame chapterPageFrame(const Book &book, qsizetype volumeIndex, qsizetype chapterIndex)
{
    ChapterPageFrame frame;
    if (!bookHasVolumes(book))
        return frame;
    if (chapterIndex == 0) {
        qsizetype first = volumeIndex;
        // Walks back over the volumes without chapters that come just before this one, so their
        // titles open this chapter.
        while (first > 0 && book[first - 1].list.isEmpty())
            --first;
        for (qsizetype v = first; v <= volumeIndex; ++v) {
            if (!isContentsGroup(book[v]))
                frame.volumeTitles.append(book[v].juanName);
        }
    }
    // Collects the headings that follow, up to and including the first later volume that has
    // chapters, whose first page shows them.
    if (chapterIndex + 1 == book[volumeIndex].list.size()) {
        // Headings of trailing empty volumes stay where they stand: no later page shows them.
        for (qsizetype v = volumeIndex + 1; v < book.size(); ++v) {
            frame.closingHeadings.append(TrimTxt(book[v].juanName, true));
            if (!book[v].list.isEmpty())
                return frame;
        }
        frame.closingHeadings.clear();
    }
    return frame;
}

qsizetype chapterBodyEnd(const TextLines &lines, const Chapter &chapter, const ChapterPageFrame &frame)
{
    const qsizetype first = qMax<qsizetype>(chapter.Page + 1, 0);
    qsizetype end = qMin<qsizetype>(chapter.next, lines.size());
    // Scans back from the end. Blank lines are passed over, each closing heading moves end to
    // itself, and the first other line stops the scan, so blank lines after a dropped heading go
    // with it.
    for (qsizetype k = end - 1; k >= first; --k) {
        if (trimTxtView(lines[k]).isEmpty())
            continue;
        if (!frame.closingHeadings.contains(TrimTxt(lines[k], true)))
            break;
        end = k;
    }
    return end;
}
