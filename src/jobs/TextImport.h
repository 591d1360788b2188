#pragma once

// Importing a text without a window, as the command line does: the options are already in
// Parm, and the pipeline runs as an import from the window would.

#include "jobs/ImportJob.h"

struct TextImportRequest {
    QString path;
    LoadMode mode = LoadMode::Auto;
    // Advertisements are removed with the online rule list unless this is false.
    bool removeAds = true;
    std::optional<KillZhangLimits> prune;
    // The code page that Ansi stands for; empty: the settings' AnsiCodePage.
    QString ansiCodePage;
    QList<ReplaceRule> replacements = {};
    qsizetype minimumLines = 10; // see LoadRequest
};

LoadOutcome importText(Workspace &workspace, const TextImportRequest &request, StatusView &view,
                       const std::stop_token &stop = {});
