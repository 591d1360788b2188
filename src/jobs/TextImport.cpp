/*
 * Runs the load pipeline on a path without a window, reporting only to the given view.
 */
#include "jobs/TextImport.h"

#include "adfilter/OnlineAdList.h"

LoadOutcome importText(Workspace &workspace, const TextImportRequest &request, StatusView &view,
                       const std::stop_token &stop)
{
    workspace.Parm.BookPram.BookPath = request.path;
    if (request.removeAds)
        LoadOnlineAdList(workspace, stop);
    else
        workspace.Parm.TXTPram.zhang.AutoDelAd = false;
    DirectPipelineHost host(view);
    // Load is true, so the file is always read anew, and an unknown encoding is named as
    // EncodingChoice::Option.
    return runLoadPipeline(
        workspace,
        {request.mode, true, request.prune, request.ansiCodePage, EncodingChoice::Option, request.replacements,
         request.minimumLines},
        host,
        stop);
}
