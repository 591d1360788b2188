#pragma once

// Rejoining hard-wrapped text: archives and texts copied from PDF or web pages break every
// paragraph into lines of one width, so that each line would become a paragraph of its own.
// Auto rejoins when many lines have one width, hardly any are wider, and most of those stop
// mid-sentence: a text of one paragraph a line has paragraphs of every length.

#include "text/TextLines.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

enum class ReflowMode : std::uint8_t {
    Auto = 0, // rejoin when the text looks hard-wrapped
    On = 1,   // rejoin at the text's most common line width, whatever it looks like
    Off = 2,
};

// "auto", "on", "off", as the command line and the settings file write them.
QString reflowModeName(ReflowMode mode);
std::optional<ReflowMode> reflowModeFromName(QStringView name);

// Rejoins the lines of each paragraph into one line. A paragraph ends at a blank line, before
// an indented line, and after a line that is shorter than the width or ends a sentence short
// of it; a line isHeading answers true for (by its index in lines) is never joined to another.
// Blank lines stay. Answers how many lines fewer there are; 0 leaves lines untouched.
qsizetype reflowParagraphs(TextLines &lines, ReflowMode mode, const std::function<bool(qsizetype)> &isHeading);
