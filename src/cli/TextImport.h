#pragma once

// Loading a text on the command line as an import from the window does: decode, remove
// advertisements, analyse.

#include "core/LoadPipeline.h"

// Loads path into the workspace (whose Parm already holds the options) and runs the
// pipeline with progress on the terminal. Advertisements are removed with the online rule
// list unless removeAds is false.
LoadOutcome importText(Workspace &workspace, const QString &path, const LoadRequest &request, bool removeAds);
