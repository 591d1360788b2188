#pragma once

// The input every text command shares: the text file and its --encoding option. Both print
// their own message when the input is unusable.

#include "cli/CliArgs.h"
#include "cli/CommandSpec.h"
#include "core/Vars.h"

#include <QFileInfo>
#include <optional>

// The --encoding option and the section that names the encodings.
OptionSpec encodingOptionSpec();
std::pair<QString, QString> encodingsSection();

// --encoding auto|ansi|utf8|unicode|bigunicode; Auto when absent, nullopt for any other text.
std::optional<LoadMode> encodingOption(const CliArgs &args);

// The file at path when it is a readable regular file.
std::optional<QFileInfo> readableFile(const QString &path);
