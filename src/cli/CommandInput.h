#pragma once

// The input every text command shares: the text file and its --encoding option. Both print
// their own message when the input is unusable.

#include "cli/CliArgs.h"
#include "cli/CommandSyntax.h"
#include "core/Vars.h"

#include <QFileInfo>
#include <optional>

// The --encoding option and the section that names the encodings.
OptionSpec encodingOptionSpec();
std::pair<QString, QString> encodingsSection();

struct TextEncoding {
    LoadMode mode = LoadMode::Auto;
    QString ansiCodePage; // a code page named instead of ansi; empty: the settings' one
};

// --encoding auto|ansi|utf8|unicode|bigunicode or a code page name; Auto when absent,
// nullopt (after a message) for a name nobody knows.
std::optional<TextEncoding> encodingOption(const CliArgs &args);

// Why the file at path cannot be read (missing, a folder, the system's reason); empty when it can.
QString unreadableReason(const QString &path);

// The file at path when it is a readable regular file; otherwise prints why not.
std::optional<QFileInfo> readableFile(const QString &path);

// Prints why a load failed and answers the exit code: an encoding that was not recognised
// (with how to name one), or a file that is empty or no text at all, which no encoding reads.
int printLoadFailure(LoadMode result);
