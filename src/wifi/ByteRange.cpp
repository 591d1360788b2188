/*
 * Turns a Range header's value into a single ByteRange. planByteRange checks the "bytes" unit,
 * with case ignored, and the '=', then splits the list at commas. span turns each element into an
 * inclusive first–last pair clipped to the file, and position parses its numbers. A malformed
 * element makes the whole header ignored. Exactly one satisfiable element gives a part, several
 * give the whole file, and none gives 416.
 */
#include "wifi/ByteRange.h"

#include <limits>
#include <optional>

namespace {

constexpr qint64 Unbounded = std::numeric_limits<qint64>::max();

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Digits only; values beyond qint64 saturate, which puts them past the end of any file.
std::optional<qint64> position(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The bound is checked before multiplying, so value * 10 + digit never overflows. For
        // example, "99999999999999999999" ends as the largest qint64.
        value = value > (Unbounded - (c - '0')) / 10 ? Unbounded : value * 10 + (c - '0');
    }
    return value;
}

struct Span {
    bool valid = false; // syntax
    bool satisfiable = false;
    qint64 first = 0;
    qint64 last = 0;
    bool emptyFile = false; // satisfiable, but there is nothing to send
};

Span span(std::string_view spec, qint64 size)
{
    const size_t dash = spec.find('-');
    if (dash == std::string_view::npos)
        return {};
    const std::string_view firstText = spec.substr(0, dash);
    const std::optional<qint64> last = position(spec.substr(dash + 1));
    if (firstText.empty()) {
        // A suffix: the last n bytes.
        if (!last)
            return {};
        // A suffix range on an empty file cannot be satisfied. emptyFile records that a positive
        // length was asked for, so planByteRange sends the whole empty file instead of answering
        // 416.
        if (size == 0)
            return {true, false, 0, 0, *last > 0};
        // "-500" on a 1000-byte file gives bytes 500 to 999. "-5000" gives the whole file, 0 to
        // 999, and "-0" cannot be satisfied.
        return {true, *last > 0, size - std::min(*last, size), size - 1};
    }
    const std::optional<qint64> first = position(firstText);
    // Nothing after the dash, as in "500-", means open-ended. Any other text after the dash that
    // is not a number is a syntax error.
    if (!first || (!last && dash + 1 != spec.size()))
        return {};
    const qint64 end = last ? *last : Unbounded;
    // The end is clipped to the last byte: on 1000 bytes, "900-2000" gives 900 to 999, while
    // "1000-" and "5-3" cannot be satisfied.
    return {true, *first <= end && *first < size, *first, std::min(end, size - 1)};
}

} // namespace

ByteRange planByteRange(std::string_view rangeHeader, qint64 size)
{
    std::string_view rest = trimmed(rangeHeader);
    constexpr std::string_view unit = "bytes";
    if (rest.size() < unit.size())
        return {};
    for (size_t i = 0; i < unit.size(); ++i) {
        // OR-ing with 0x20 lower-cases ASCII letters, so "Bytes" and "BYTES" pass the check.
        if ((rest[i] | 0x20) != unit[i])
            return {};
    }
    rest = trimmed(rest.substr(unit.size()));
    if (rest.empty() || rest.front() != '=')
        return {};
    rest.remove_prefix(1);

    int satisfiable = 0;
    int specs = 0;
    bool emptyButSatisfiable = false;
    Span chosen;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view spec = trimmed(rest.substr(0, comma));
        // Empty list elements are allowed and mean nothing.
        if (!spec.empty()) {
            const Span part = span(spec, size);
            if (!part.valid)
                return {};
            ++specs;
            if (part.satisfiable) {
                ++satisfiable;
                // Each satisfiable element overwrites chosen. That is enough, because more than
                // one satisfiable element leads to the whole file below.
                chosen = part;
            }
            emptyButSatisfiable = emptyButSatisfiable || part.emptyFile;
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (specs == 0)
        return {};
    // Elements that were all out of range give 416. If one of them only asked for bytes of an
    // empty file, the empty file is sent whole.
    if (satisfiable == 0)
        return emptyButSatisfiable ? ByteRange{} : ByteRange{ByteRange::Unsatisfiable, 0, 0};
    if (satisfiable > 1)
        return {};
    // The length comes from inclusive bounds, so 900 to 999 gives offset 900 and length 100.
    return {ByteRange::Part, chosen.first, chosen.last - chosen.first + 1};
}
