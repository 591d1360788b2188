#pragma once

// The make-book job over the parts of a long book: each part made as a whole book of its own
// (the title telling it apart, on its default cover too), one after the other into the work
// directory. A book that needs no split is made once, as the single make-book job makes it.
// Both front ends make their books through this one loop.

#include "jobs/MakeBookJob.h"
#include "output/BookParts.h"

#include <QList>

#include <functional>

struct MadeParts {
    // Every part made, in order; the last one is the part that failed, if one did.
    QList<MakeBookResult> books;
    MakeBookResult::Failure failure = MakeBookResult::Failure::None;
    QString message; // why the run failed; empty on success
    // The parameters the workspace takes; absent when the job was cancelled.
    std::optional<MobiParm> parm;
};

// Runs after each part was made, failed or not, with its place among the parts, its result
// and the names it was made under; false ends the run there.
using MadePartHandler = std::function<bool(qsizetype index, const MakeBookResult &made, const TBookPram &names)>;

MadeParts makeBookParts(const Workspace &snapshot, const MakeBookRequest &request, const BookSplit &split,
                        StatusView &view, const std::stop_token &stop = {}, const MadePartHandler &partMade = {});
