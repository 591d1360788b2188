#pragma once

// The make-book job: the current book written as BookName.epub into the work directory, with
// its cover, then converted into BookName.mobi. It runs on a worker thread and reports through
// the status view.
//
// The job works on a snapshot of the workspace and answers the parameters (title, author,
// Space) the workspace takes unless the job was cancelled. Whatever breaks the job ends it
// with a message, never with the program.

#include "core/StatusView.h"
#include "core/Workspace.h"
#include "output/MakeBook.h"

#include <QImage>
#include <optional>
#include <stop_token>

struct MakeBookRequest {
    std::optional<QString> title;  // replaces BookName (trimmed) when given
    std::optional<QString> author; // replaces ZZName (trimmed) when given
    // A picture fitted to the cover size (the cover editor's picture), or the default cover
    // with the title for a null picture or nullopt. It is saved into the run's own folder.
    std::optional<QImage> cover;
    bool makeMobi = true;
};

struct MakeBookOutcome {
    // Names the books on disk after the job.
    MakeBookResult result;
    // The parameters the workspace takes; absent when the job was cancelled.
    std::optional<MobiParm> parm;
};

// Reports through view and ends with Close on success, or with the failure message and an OK
// button; what the job threw is shown after the steps it reported.
MakeBookOutcome makeBookFromSnapshot(const Workspace &snapshot, const MakeBookRequest &request, StatusView &view,
                                     const std::stop_token &stop = {});
// The same for a caller that owns workspace on this thread: it takes the outcome's parameters.
MakeBookResult runMakeBookJob(Workspace &workspace, const MakeBookRequest &request, StatusView &view,
                              const std::stop_token &stop = {});
