#pragma once

// The book options of the EPUB on the command line: its version, vertical writing and the
// embedded font. Their defaults come from the settings file.

#include "cli/CliArgs.h"
#include "cli/CommandSyntax.h"
#include "core/Vars.h"

#include <QList>
#include <QString>
#include <QStringList>

// The options with their help, to append to a command's own options.
QList<OptionSpec> bookLookOptionSpecs();

// Applies the options of args onto book; answers a message for the first unusable one (a
// version other than 2 or 3, a font that cannot be embedded), or an empty text.
QString applyBookLookOptions(const CliArgs &args, TBookPram &book);

// What the run will do differently from what was asked, one line each: vertical writing
// turns an EPUB 2 book into EPUB 3, and the MOBI has neither vertical lines nor the font.
QStringList bookLookNotes(const TBookPram &book, bool makeMobi);
