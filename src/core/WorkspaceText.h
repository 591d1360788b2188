#pragma once

// Loading the workspace's book file into TxtLines, with the code page its settings name.

#include "core/Workspace.h"
#include "text/TextLoader.h"

// Fills TxtLines from Parm.BookPram.BookPath (see the LoadTxt of text/TextLoader.h).
LoadMode LoadTxt(Workspace &workspace, LoadMode mode, const std::stop_token &stop = {});
