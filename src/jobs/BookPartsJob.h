#pragma once

// The make-book job over the parts of a long book: each part made as a whole book of its own
// (the title telling it apart, the whole book's cover), one after the other into the work
// directory. A book that needs no split is made once, as the single make-book job makes it.

#include "jobs/MakeBookJob.h"
#include "output/BookParts.h"

#include <QList>

struct MadeParts {
    // Every part made, in order; the last one is the part that failed, if one did.
    QList<MakeBookResult> books;
    MakeBookResult::Failure failure = MakeBookResult::Failure::None;
    QString message; // why the run failed; empty on success
    // The parameters the workspace takes; absent when the job was cancelled.
    std::optional<MobiParm> parm;
};

MadeParts makeBookParts(const Workspace &snapshot, const MakeBookRequest &request, const BookSplit &split,
                        StatusView &view, const std::stop_token &stop = {});
