#pragma once

// The subcommands of quirn-cli. Each takes the arguments after its name and answers the
// process exit status; each with a spec parses its options from it and writes its help from it.

#include "cli/CommandSyntax.h"

#include <QStringList>

CommandSyntax infoSpec();
int runInfo(const QStringList &arguments);
CommandSyntax tocSpec();
int runToc(const QStringList &arguments);
CommandSyntax cleanSpec();
int runClean(const QStringList &arguments);
// Needs the GUI library for drawing the cover; main starts it without a screen.
CommandSyntax convertSpec();
int runConvert(const QStringList &arguments);
int runServe(const QStringList &arguments);
CommandSyntax sendSpec();
int runSend(const QStringList &arguments);
