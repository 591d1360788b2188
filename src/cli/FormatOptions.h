#pragma once

// The options of convert that choose the books: --formats, --azw3 and --epub-only.

#include "cli/CliArgs.h"
#include "cli/CommandSyntax.h"
#include "core/Vars.h"

#include <QString>

OptionSpec formatsOptionSpec();
OptionSpec azw3OptionSpec();

// Applies the options to the settings' choice in run; answers a message for a bad list or
// options that exclude each other.
QString applyFormatOptions(const CliArgs &args, TRunPram &run);
