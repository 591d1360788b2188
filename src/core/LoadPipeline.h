#pragma once

// The load-and-parse pipeline every import runs: decode the file into TxtLines, remove
// advertisements, analyse volumes and chapters into BookJson. It runs on a worker thread and
// reaches the window only through the host.

#include "core/Settings.h"
#include "core/StatusView.h"
#include "core/Workspace.h"

#include <optional>

// Everything the pipeline asks of the window that started it. The GUI hands each call to the
// interface thread and waits; the command line and the tests act at once.
class PipelineHost {
public:
    virtual ~PipelineHost() = default;

    // Copies the rule panel (book name, author, folder, typography, rules) into parm.
    virtual void GetBoxParm(MobiParm &parm) = 0;
    // The status overlay of this run; it lives at least until the pipeline returns.
    virtual StatusView &createStatusView() = 0;
    virtual void TreeViewClear() = 0;
    // Shows the file path and the book name the load derived from it.
    virtual void SetBookName(const QString &path, const QString &bookName) = 0;
    // Shows the encoding a load produced; None disables the convert button.
    virtual void ShowEncTxt(LoadMode encoding) = 0;
    // Rebuilds the chapter tree from the model.
    virtual void FormatTreeView(const Book &book) = 0;
    // The end of a run: the drop hint shows and the convert button is disabled exactly when
    // there is no book.
    virtual void setHasBook(bool hasBook) = 0;
};

struct LoadRequest {
    LoadMode mode = LoadMode::Auto;
    bool Load = true; // false: analyse the lines already loaded again
    // Pruning limits for this run instead of the settings file's.
    std::optional<KillZhangLimits> prune;
    // The code page that Ansi stands for in this load; empty: the settings' AnsiCodePage.
    QString ansiCodePage;
};

struct LoadOutcome {
    // The final message ("-but" asks for OK); empty when the overlay closed by itself.
    QString message;
    // What the load produced; the request's mode when the lines were only analysed again.
    LoadMode encoding = LoadMode::None;
    // Lines changed by the advertisement removal.
    qsizetype adLines = 0;
    // The run reached a book with chapters and the tree was rebuilt.
    bool parsed = false;
};

// Whether there is a file to load; a request without one is ignored.
bool canLoad(const Workspace &workspace);

// Runs one request to its end and answers its outcome; the overlay either closed or shows the
// final message.
LoadOutcome RunLoadPipeline(Workspace &workspace, const LoadRequest &request, PipelineHost &host);
