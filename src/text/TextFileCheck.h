#pragma once

// Telling a text file from a file that holds no text before anything is decoded, so that a
// program or a picture opened by mistake is refused instead of becoming garbage chapters.

#include "text/LoadMode.h"

#include <QIODevice>
#include <optional>

// Looks at the first 64 KB of input without consuming them. Empty for a file without a byte
// (or with a byte-order mark only); NotText when NUL bytes sit where no UTF-16 text has them
// or control characters other than tab, CR and LF are more than a small share; nullopt for a
// file that looks like text.
std::optional<LoadMode> textFileRefusal(QIODevice &input);
