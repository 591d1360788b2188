/*
 * Adds up the chapters of every volume of a book, and words the volume and chapter counts as one
 * line, using the singular form only for a count of exactly one.
 */
#include "cli/BookCounts.h"

#include "cli/CliText.h"

qsizetype chapterCount(const Book &book)
{
    qsizetype chapters = 0;
    for (const Volume &volume : book)
        chapters += volume.list.size();
    return chapters;
}

QString countsLine(qsizetype volumes, qsizetype chapters)
{
    const QString volumeText = volumes == 1 ? Cli::tr("1 volume") : Cli::tr("%1 volumes").arg(volumes);
    const QString chapterText = chapters == 1 ? Cli::tr("1 chapter") : Cli::tr("%1 chapters").arg(chapters);
    return Cli::tr("%1, %2").arg(volumeText, chapterText);
}
