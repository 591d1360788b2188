#include "cli/TextImport.h"

#include "adfilter/OnlineAdList.h"
#include "cli/TerminalStatusView.h"

namespace {

// The command line as the pipeline's window: the options are already in Parm, progress goes
// to the terminal, and there is no tree to fill.
class CliPipelineHost : public PipelineHost {
public:
    void GetBoxParm(MobiParm &) override {}
    StatusView &createStatusView() override { return m_view; }
    void TreeViewClear() override {}
    void SetBookName(const QString &, const QString &) override {}
    void ShowEncTxt(LoadMode) override {}
    void FormatTreeView(const Book &) override {}
    void setHasBook(bool) override {}

private:
    TerminalStatusView m_view;
};

} // namespace

LoadOutcome importText(Workspace &workspace, const QString &path, const LoadRequest &request, bool removeAds)
{
    workspace.Parm.BookPram.BookPath = path;
    if (removeAds)
        LoadOnlineAdList(workspace);
    else
        workspace.Parm.TXTPram.zhang.AutoDelAd = false;
    CliPipelineHost host;
    return RunLoadPipeline(workspace, request, host);
}
