#pragma once

// The subcommands of quirn-cli. Each takes the arguments after its name and answers the
// process exit status.

#include <QStringList>

int runInfo(const QStringList &arguments);
int runToc(const QStringList &arguments);
int runClean(const QStringList &arguments);
// Needs the GUI library for drawing the cover; main starts it without a screen.
int runConvert(const QStringList &arguments);
int runServe(const QStringList &arguments);
