#pragma once

// Numbering a book model that was put together in line order rather than found by the
// analysis: nothing is pruned or moved, only the ids, positions and ranges are filled in.

#include "core/BookModel.h"

// Drops volumes without chapters, then gives every volume and chapter its id, pid, index and
// next; the last ranges end at lineCount.
void numberBook(Book &book, int lineCount);
