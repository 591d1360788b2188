#include "output/VolumeHeadings.h"

#include "text/TrimTxt.h"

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
    const Volume &volume = book[volumeIndex];
    ChapterPageFrame frame;
    // A lone volume is the whole book (不分卷, or one recognised volume): no heading of its own.
    if (chapterIndex == 0 && book.size() > 1)
        frame.volumeTitle = volume.juanName;
    frame.nextVolumeName = nextVolumeName(book, volume.list[chapterIndex]);
    return frame;
}
