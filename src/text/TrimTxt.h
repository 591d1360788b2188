#pragma once

#include <QString>
#include <QStringView>

// The line trimming rule that decides whether a line is empty: control characters and
// blanks go at both ends, ideographic spaces (U+3000, U+E5E5) only at the start.
// With allSpaces every blank and ideographic space goes, wherever it stands.
QString TrimTxt(QStringView text, bool allSpaces = false);

// The same as TrimTxt(text, false), without copying.
QStringView trimTxtView(QStringView text);

// The ordinary trim: characters U+0000 to U+0020 go at both ends, nothing else.
QStringView trimBlanks(QStringView text);

// Removes word-count tags such as "字数:3000" from a heading; the result is not trimmed.
QString DelWordCount(const QString &text);
