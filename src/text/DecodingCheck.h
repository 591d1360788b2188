#pragma once

// Telling the user about a text that was not read right: one in two encodings (UTF-8 with a
// few GBK chapters, half GBK and half UTF-8) is read in one of them, and the rest either was
// read line by line in the other code page or turned into replacement characters.

#include "text/OtherEncodingLines.h"
#include "text/TextLines.h"

#include <QString>

// One warning line for the lines read in the other code page and one for the lines that hold
// replacement characters, each naming its lines (the first line is 1); empty for a text read
// right.
QString decodingWarning(const TextLines &lines, const OtherEncodingLines &otherLines);

// Line indices as the user counts them, runs joined ("3-5、9"); after the first few, "等"
// (the warnings give the count).
QString lineNumberList(const QList<qsizetype> &indices);
