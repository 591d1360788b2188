#pragma once

#include "core/BookModel.h"

#include <QString>

qsizetype chapterCount(const Book &book);
// "1 volume, 12 chapters": the counts as toc and the convert summary print them.
QString countsLine(qsizetype volumes, qsizetype chapters);
