#pragma once

// A heading pattern read off the text itself, for texts in which no rule finds chapters:
// lines that recur with an increasing number in the same frame (【第12节】, Chapter 12,
// 卷十二·), or short lines that open with the same marker (☆、标题).

#include "text/TextLines.h"

#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

enum class HeadingNumbers : char { None, Arabic, Chinese, Capital, Roman };

struct LearnedHeading {
    QString before;                                  // the frame before the number; a marker
    HeadingNumbers numbers = HeadingNumbers::None;   // None: a marker without number
    QString after;                                   // the character after the number
    QList<int> lines;                                // the heading lines, in order
    double score = 0;                                // 0 … 1, how well the lines split the text

    // The pattern as a user reads it: 【第{一}节, Chapter {1}, ☆、
    QString text() const;
};

// The pattern whose lines split the text best: numbers in sequence, chapters of even size,
// no tiny chapters. Nothing when no pattern splits it convincingly. Lines longer than
// headingLimit are never headings. One pass over the lines.
std::optional<LearnedHeading> learnHeading(const TextLines &lines, int headingLimit, const std::stop_token &stop = {});
