#pragma once

// A book in the script its reader asked for: everything the book shows converted, while the
// text as read and its analysis stay as they were.

#include "core/Workspace.h"
#include "text/ChineseConversion.h"

#include <stop_token>

// Converts the lines, the volume and chapter titles, the title and the author of workspace
// with BookPram.Chinese; nothing changes for None.
void convertBookScript(Workspace &workspace, const std::stop_token &stop = {});

// The title and author of book converted with its Chinese.
void convertBookNames(TBookPram &book);

// The chapter list of book with its titles converted.
Book convertedTitles(const Book &book, const ChineseConverter &converter);
