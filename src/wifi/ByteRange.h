#pragma once

// What a download sends for its Range header (RFC 9110, bytes only): the whole file, one part
// of it, or nothing (416).

#include <QtGlobal>

#include <string_view>

struct ByteRange {
    enum Kind {
        Whole,         // no Range, one we ignore, or several parts (no multipart answers)
        Part,          // 206 with offset and length
        Unsatisfiable, // 416 with "Content-Range: bytes */size"
    };
    Kind kind = Whole;
    qint64 offset = 0;
    qint64 length = 0;
};

// rangeHeader is the header's value (empty when there is none); size the file's length.
// Other units and malformed values are ignored, as the RFC allows; inverted ranges and ranges
// that start at or beyond the end cannot be satisfied.
ByteRange planByteRange(std::string_view rangeHeader, qint64 size);
