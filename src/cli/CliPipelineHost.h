#pragma once

#include "cli/TerminalStatusView.h"
#include "core/LoadPipeline.h"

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
