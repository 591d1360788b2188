#pragma once

// The sample book of the output tests.

#include "core/Workspace.h"

// Ten lines in two volumes holding three chapters (two, then one). The first chapter's
// body holds XML specials and blank lines; the third chapter's title has a bar.
Workspace sampleWorkspace(const QString &workDir);
