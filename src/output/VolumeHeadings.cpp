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
    const Volume &volume = book[volumeIndex];
    ChapterPageFrame frame;
    if (chapterIndex == 0 && bookHasVolumes(book) && !isContentsGroup(volume))
        frame.volumeTitle = volume.juanName;
    frame.nextVolumeName = nextVolumeName(book, volume.list[chapterIndex]);
    return frame;
}

qsizetype chapterBodyEnd(const TextLines &lines, const Chapter &chapter, const ChapterPageFrame &frame)
{
    const qsizetype first = qMax<qsizetype>(chapter.Page + 1, 0);
    const qsizetype end = qMin<qsizetype>(chapter.next, lines.size());
    if (frame.nextVolumeName.isEmpty())
        return end;
    for (qsizetype k = end - 1; k >= first; --k) {
        if (trimTxtView(lines[k]).isEmpty())
            continue;
        return TrimTxt(lines[k], true) == frame.nextVolumeName ? k : end;
    }
    return end;
}
