#pragma once

// Noticing a text that was not read right: one in two encodings (half UTF-8, half GBK) is
// read in one of them, and the rest turns into replacement characters.

#include "text/TextLines.h"

#include <QString>
#include <QStringList>

// The warning for lines of which a noticeable share (at least 1 % and at least three lines)
// holds replacement characters, naming the first such line (the first line is 1); empty for
// a text read right or with a stray broken byte or two.
QString undecodedTextWarning(const TextLines &lines);
