#pragma once

// The input every text command shares: the text file and its --encoding option. Both print
// their own message when the input is unusable.

#include "cli/CliArgs.h"
#include "core/Vars.h"

#include <QFileInfo>
#include <optional>

// --encoding auto|ansi|utf8|unicode|bigunicode; Auto when absent, nullopt for any other text.
std::optional<LoadMode> encodingOption(const CliArgs &args);

// Why the file at path cannot be read (missing, a folder, the system's reason); empty when it can.
QString unreadableReason(const QString &path);

// The file at path when it is a readable regular file; otherwise prints why not.
std::optional<QFileInfo> readableFile(const QString &path);
