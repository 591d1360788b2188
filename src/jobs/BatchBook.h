#pragma once

// One text of the desktop's queue. It is analysed when it joins the queue and loaded again
// when it is converted, so a queue of many long novels never holds their lines meanwhile.

#include "jobs/BookPartsJob.h"
#include "jobs/ImportJob.h"

#include <QString>

struct BatchAnalysis {
    QString title; // guessed as the command line guesses
    QString author;
    QString encoding; // the encoding label of the load
    qsizetype chapters = 0;
    bool ready = false;      // chapters were found: the text can be converted
    bool noChapters = false; // the text loaded, but the rules in force found no chapter
    QString message;         // why the text is not ready
};

// Loads and analyses the text at path into work, whose Parm holds the rules in force.
BatchAnalysis analyseBatchText(Workspace &work, const QString &path, StatusView &view,
                               const std::stop_token &stop = {});

// Loads the text again with the rules in work's Parm and makes its books (its parts, when
// split) into the work directory under title and author, with the default cover.
MadeParts convertBatchText(Workspace work, const QString &path, const QString &title, const QString &author,
                           const BookSplit &split, StatusView &view, const std::stop_token &stop = {});

// The same for the texts at paths made into one book, in their order (see importJoined).
MadeParts convertJoinedTexts(Workspace work, const QStringList &paths, const QString &title, const QString &author,
                             const BookSplit &split, StatusView &view, const std::stop_token &stop = {});
