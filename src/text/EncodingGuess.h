#pragma once

// A statistical look at the start of a text, for what the stop words cannot decide: GB18030
// against Big5, UTF-16 without a byte-order mark, UTF-8 with a few broken bytes.

#include "text/LoadMode.h"

#include <QByteArray>
#include <QString>
#include <optional>

// How much of a file detection looks at: enough for a firm guess, little enough that a
// 20 MB text loads as fast as a small one.
constexpr qint64 encodingPrefixBytes = 64 * 1024;

// An encoding a text can be read in: a Unicode mode, or Ansi with the code page it stands for.
struct EncodingGuess {
    LoadMode mode = LoadMode::None;
    QString codePage;

    bool operator==(const EncodingGuess &) const = default;
};

// The most likely encoding of a text that starts with prefix; nothing when no encoding stands
// out (as for pure ASCII or a prefix too garbled to say).
std::optional<EncodingGuess> guessEncoding(const QByteArray &prefix);

// The name a user knows an encoding by: "UTF8", "Unicode", "BigEndianUnicode", or the code
// page in capitals ("BIG5", "GB18030").
QString encodingGuessName(const EncodingGuess &guess);
