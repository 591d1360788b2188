#include "core/WorkspaceText.h"

#include "core/Settings.h"

LoadMode LoadTxt(Workspace &workspace, LoadMode mode, const std::stop_token &stop)
{
    return LoadTxt(workspace.Parm.BookPram.BookPath, mode, workspace.TxtLines, ReadAnsiCodePage(workspace.settings),
                   stop);
}
