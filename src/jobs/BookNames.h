#pragma once

// The title and author a newly imported book starts with, the same in both front ends.

#include "core/Workspace.h"
#include "text/BookNameGuess.h"

// An e-book's own title and author; for a text, or an e-book that names no title, the guess
// from the file name and the first lines.
BookNameGuess importedBookNames(const Workspace &workspace);
