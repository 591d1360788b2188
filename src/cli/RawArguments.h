#pragma once

// The command line as text. Arguments that are not valid UTF-8 (file names from Windows
// archives, in GBK) are read in the ANSI code page; such an argument that names a file is
// handed on as a link with the readable name in a private folder, since Qt's file functions
// cannot name a file whose name is no text.

#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// links is made when the first link is needed and must outlive the command.
QStringList rawArguments(int argc, char *argv[], std::optional<QTemporaryDir> &links);
