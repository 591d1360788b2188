#pragma once

// Rejoining the paragraphs of a hard-wrapped book right after it is loaded, before anything
// counts its lines: the headings the rules of Parm find stay lines of their own.

#include "core/Workspace.h"

// Rejoins TxtLines as Parm's reflow mode says; answers how many lines fewer there are.
qsizetype rejoinHardWrappedLines(Workspace &workspace);
