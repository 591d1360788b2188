#pragma once

// Several texts imported as one book, in the order given: each text is a chapter titled by
// its own heading or, without one, by its file name; a text that divides into chapters itself
// becomes a volume of its file name holding them. Each text is imported as it would be alone
// (advertisements, replacements, analysis) before they are put together.

#include "jobs/TextImport.h"

// Imports request.path and then each of paths in turn into workspace. The outcome is the
// first refusal or failure ("FILE: reason") when a text gives no lines.
LoadOutcome importJoined(Workspace &workspace, const TextImportRequest &request, const QStringList &paths,
                         StatusView &view, const std::stop_token &stop = {});
