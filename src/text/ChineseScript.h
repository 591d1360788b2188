#pragma once

// Which script a Chinese text is written in, for the language a book declares and the
// labels its navigation shows.

#include "text/TextLines.h"

#include <QString>
#include <cstdint>

enum class ChineseScript : std::uint8_t { Simplified, Traditional };

// Judged on the start of the text: traditional when turning it into simplified characters
// changes a noticeable share of them.
ChineseScript detectChineseScript(const TextLines &lines);

// The language tag of books in the script: "zh-Hans" or "zh-Hant".
QString chineseLanguageTag(ChineseScript script);
