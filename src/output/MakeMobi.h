#pragma once

#include "core/StatusView.h"
#include "core/Workspace.h"

#include <QString>
#include <stop_token>

// The converter's success marker.
extern const QString mobiSuccessMarker;

// The files of one run in its staging folder.
struct StagedBook {
    QString sourceDir; // the EPUB source tree, with cover.png; ends with "/"
    QString epubPath;  // the packed EPUB archive; empty for our own writer, which needs none
    QString mobiPath;  // where the MOBI book is to be made
};

// Makes the MOBI book at staged.mobiPath with the converter the settings choose: our own
// writer (from the book, the lines and the source tree's cover.png), or an external program
// run in the staging folder on the EPUB archive, whose output is shown through view.Memo.
// Afterwards the archive is removed unless SaveEpup is set. converterUsed receives the
// converter's name ("builtin" or the program) when one was found. Answers an empty message
// when a file that is a MOBI book was made; otherwise "创建Mobi失败" (with the reason, for our
// writer) and no file at mobiPath. The converter and its time limit come from the workspace's
// settings; a requested stop kills the converter and the run fails.
QString MakeMobi(const Workspace &workspace, StatusView &view, const StagedBook &staged,
                 QString *converterUsed = nullptr, const std::stop_token &stop = {});

// Whether the file at path begins as a MOBI book does ("BOOKMOBI" at byte 60).
bool looksLikeMobi(const QString &path);
