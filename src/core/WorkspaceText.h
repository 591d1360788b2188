#pragma once

// Loading the workspace's book file into TxtLines, with the code page its settings name.

#include "core/Workspace.h"
#include "text/TextLoader.h"

// Fills TxtLines, TxtCodePage and TxtOtherEncodingLines from Parm.BookPram.BookPath (see the LoadTxt of text/TextLoader.h).
// ansiCodePage is the code page that Ansi stands for in this load; empty: the settings' AnsiCodePage.
LoadMode LoadTxt(Workspace &workspace, LoadMode mode, const QString &ansiCodePage = QString(),
                 const std::stop_token &stop = {});
