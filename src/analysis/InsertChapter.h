#pragma once

// Splitting a chapter in the preview: a body line becomes the heading of a new chapter.

#include "core/BookModel.h"
#include "core/Workspace.h"

#include <QString>

// How the split prompt names the line: its trimmed text, or for more than 15 characters
// the first 10, "......" and the length in brackets.
QString splitLineCaption(QStringView line);

// The new chapter's title: the trimmed line, cut to 25 characters followed by "......".
QString insertedChapterTitle(QStringView line);

// Adds a chapter headed by TxtLines[line] (in the shown chapter's volume range, taking its
// pid and next) to the first volume and normalises the book, which moves it where it
// belongs. A line too long for a title stays body text: a heading line holding the title
// is put before it and every later line moves down by one. Answers false, changing nothing,
// for a line outside the text or a book without volumes.
bool InsertChapterAtLine(Workspace &workspace, const Chapter &shown, int line);
