#pragma once

#include <cstdint>

// The encodings a text can be loaded with; Auto detects, None is a failed detection. Empty
// and NotText refuse a file whatever encoding was asked for.
enum class LoadMode : std::uint8_t {
    Ansi = 0,
    UTF8 = 1,
    Unicode = 2,
    BigEndianUnicode = 3,
    Auto = 4,
    None = 5,
    Empty = 6,
    NotText = 7
};
