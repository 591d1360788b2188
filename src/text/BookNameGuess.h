#pragma once

// Title and author of a novel guessed from the forms that text files of web novels carry in
// their names and first lines. Front ends offer the guess; they decide whether to use it.

#include "text/TextLines.h"

#include <QString>
#include <QStringList>
#include <QStringView>

struct BookNameGuess {
    QString title;  // empty: no title recognised
    QString author; // empty: no author recognised
};

// The file name's forms, given without the extension: "《书名》作者：某某", "《书名》（作者：某某）",
// "书名 作者：某某", "书名 - 某某" and a bare "《书名》…". Any other name gives an empty guess.
BookNameGuess guessFromFileName(QStringView baseName);

// The first non-empty lines: a line "《书名》" (or a file-name form), "书名：…" and "作者：…".
BookNameGuess guessFromFirstLines(const TextLines &lines);

// The file name's form first, then the first lines; the title falls back to the trimmed base
// name, the author to nothing.
BookNameGuess guessBookName(QStringView baseName, const TextLines &lines);
