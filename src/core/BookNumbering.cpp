/*
 * Renumbers a book in place once its empty volumes are removed. Ids count from 1. Each chapter's
 * next is the Page of the chapter after it, even across volumes, and the last chapter ends at
 * lineCount.
 */
#include "core/BookNumbering.h"

void numberBook(Book &book, int lineCount)
{
    book.removeIf([](const Volume &volume) { return volume.list.isEmpty(); });
    int chapterId = 0;
    Chapter *previous = nullptr;
    for (qsizetype v = 0; v < book.size(); ++v) {
        Volume &volume = book[v];
        volume.id = int(v) + 1;
        volume.next = v + 1 < book.size() ? book[v + 1].Page : lineCount;
        for (qsizetype c = 0; c < volume.list.size(); ++c) {
            Chapter &chapter = volume.list[c];
            chapter.pid = volume.id;
            chapter.id = ++chapterId;
            // A volume of three chapters gets the indexes 0, 1 and 99999.
            chapter.index = c + 1 == volume.list.size() ? lastChapterIndex : int(c);
            if (previous)
                previous->next = chapter.Page;
            previous = &chapter;
        }
    }
    if (previous)
        previous->next = lineCount;
}
