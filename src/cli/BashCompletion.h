#pragma once

// The bash completion of quirn-cli, written from the same command tables as its help.

#include <QString>

// A script that defines and registers the completion function for quirn-cli.
QString cliBashCompletion();
