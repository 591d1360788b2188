#pragma once

// Every character a book shows, for cutting an embedded font down to them.

#include "core/Workspace.h"

#include <vector>

// The code points of the book's lines, chapter and volume titles, book name and author, plus
// the ideographic space of paragraph indents; sorted, each once.
std::vector<char32_t> bookCodePoints(const Workspace &workspace);
