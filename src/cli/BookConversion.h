#pragma once

// One text made into its books on the command line: import, title and author, cover, the
// make-book job, and the books moved to their final names.

#include "cli/OutputNames.h"
#include "cli/RuleSuggestionText.h"
#include "core/Settings.h"
#include "core/StatusView.h"
#include "core/Vars.h"
#include "jobs/TextImport.h"
#include "output/BookParts.h"
#include "text/TextLines.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

struct BookRequest {
    TextImportRequest text; // the text's path, encoding, advertisement removal and pruning
    QStringList joined;     // texts that follow text's in the same book
    MobiParm parm;          // the settings with the command's options applied
    RuleStart ruleStart;    // the settings' rules before the options, for rule suggestions
    QString outputDir;      // empty: the folder of the text
    std::optional<QString> title;
    std::optional<QString> author;
    bool guessNames = true;
    QImage coverPicture; // null: the default cover with the title
    bool makeMobi = true;
    BookSplit split;         // long books made as several
    qsizetype nameTurn = -1; // the text's place in a batch: equal titles are numbered in this order
};

struct BookOutcome {
    int exitCode = 0;
    QString message; // why it failed; empty on success
    QString title;
    QString author;
    QStringList files; // the books on disk, final paths
    qsizetype volumes = 0;
    qsizetype chapters = 0;
    qsizetype words = 0;
    qint64 milliseconds = 0;
    QString replacements; // what each replacement rule did, a line each
};

// Runs the import and the make-book job for one text, reporting through view. Safe to run
// for several texts at once, each with its own view.
BookOutcome convertBook(const BookRequest &request, StatusView &view, OutputNames &names);

// Characters of the text that are not white space: a Chinese book's word count.
qsizetype wordCount(const TextLines &lines);
