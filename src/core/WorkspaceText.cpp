/*
 * Works out which code page Ansi stands for, then hands the book path and the workspace's
 * TxtLines, TxtCodePage and TxtOtherEncodingLines to the path-based LoadTxt, which fills them.
 */
#include "core/WorkspaceText.h"

#include "core/Settings.h"

LoadMode LoadTxt(Workspace &workspace, LoadMode mode, const QString &ansiCodePage, const std::stop_token &stop)
{
    const QString codePage = ansiCodePage.isEmpty() ? readAnsiCodePage(workspace.settings) : ansiCodePage;
    return LoadTxt(workspace.Parm.BookPram.BookPath, mode, workspace.TxtLines, codePage, stop, &workspace.TxtCodePage,
                   &workspace.TxtOtherEncodingLines);
}
