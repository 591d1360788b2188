#pragma once

// --reflow auto|on|off: whether the lines of a hard-wrapped text are rejoined into paragraphs.

#include "cli/CliArgs.h"
#include "cli/CommandSyntax.h"
#include "text/ParagraphReflow.h"

OptionSpec reflowOptionSpec();

// Sets mode to the one --reflow names; without the option it stays (the settings' one).
// Answers a message for an unknown name, else nothing.
QString applyReflowOption(const CliArgs &args, ReflowMode &mode);

// The line telling how many lines the rejoining saved, or nothing when it saved none.
QString rejoinedLinesNote(qsizetype fewerLines);
