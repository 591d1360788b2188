#pragma once

// The make-book job: the current book written as BookName.epub into the work directory, with
// its cover, then converted into BookName.mobi. It runs on a worker thread and reports through
// the status view.
//
// The job works on a copy of the workspace made when it starts; the workspace takes the copy's
// parameters (title, author, Space) at the end unless the job was cancelled.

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

// Reports through view and ends with Close on success, or with the failure message and an OK
// button. The result names the books on disk after the job.
MakeBookResult runMakeBookJob(Workspace &workspace, const MakeBookRequest &request, StatusView &view,
                              const std::stop_token &stop = {});
