#pragma once

// The make-book job: the current book written as BookName.epub into the work directory,
// then converted into BookName.mobi.

#include "core/StatusView.h"
#include "core/Workspace.h"

#include <QString>
#include <functional>
#include <stop_token>

struct MakeBookOptions {
    bool makeMobi = true;
    // Writes the default cover with the title as a PNG file at the given path; used when
    // no cover.png was saved into the source tree before the job.
    std::function<bool(const QString &path)> saveDefaultCover;
};

struct MakeBookResult {
    enum class Failure { None, Epub, Mobi, Cancelled };
    Failure failure = Failure::None;
    QString message;  // the final message, shown with an OK button; empty on success
    QString epubPath; // the books on disk after the job
    QString mobiPath;
};

// Reports through view and ends with Close on success, or with the message and an OK button. Only Space may change in the workspace (0 is stored back as 3).
// A requested stop ends the job as Cancelled with no message; the view closes.
MakeBookResult MakeBook(Workspace &workspace, StatusView &view, const MakeBookOptions &options = {},
                        const std::stop_token &stop = {});
