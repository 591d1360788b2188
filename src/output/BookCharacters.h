#pragma once

// Every character a book shows, for cutting an embedded font down to them.

#include "core/Workspace.h"
#include "output/FontSubset.h"

#include <vector>

// The code points of the book's lines, chapter and volume titles, book name and author, plus
// the ideographic space of paragraph indents; sorted, each once.
std::vector<char32_t> bookCodePoints(const Workspace &workspace);

// The book's chosen font (fontFile, fontFace) cut down to bookCodePoints; an empty font and no
// failure when the book embeds none.
FontSubset bookFontSubset(const Workspace &workspace);
