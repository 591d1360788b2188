#pragma once

// --chinese MODE: the script a book is written (and its contents printed) in.

#include "cli/CliArgs.h"
#include "cli/CommandSyntax.h"
#include "text/ChineseConversion.h"

OptionSpec chineseOptionSpec();

// Sets conversion to the one --chinese names; without the option it stays (the settings'
// one). Answers a message for an unknown name, else nothing.
QString applyChineseOption(const CliArgs &args, ChineseConversion &conversion);
