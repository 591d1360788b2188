#include "text/Numerals.h"

#include "text/TrimTxt.h"

#include <cstdint>

namespace {

const QString positionalDigits = QStringLiteral("零一二三四五六七八九");
const QString spelledDigits = QStringLiteral("〇一二三四五六七八九");
const QString numeralChars = QStringLiteral("零〇一二三四五六七八九十百千万");

struct TChnnum {
    int rate;
    QChar str;
};
const TChnnum units[] = {{10, QChar(0x5341)}, {100, QChar(0x767E)}, {1000, QChar(0x5343)}, {10000, QChar(0x4E07)}};

} // namespace

bool IsChnNum(const QString &text)
{
    const QStringView trimmed = TrimTxtView(text);
    if (trimmed.isEmpty())
        return false;
    for (QChar c : trimmed) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !numeralChars.contains(c))
            return false;
    }
    return true;
}

bool IsChnNumChars(const QString &text)
{
    for (QChar c : text) {
        if (!numeralChars.contains(c))
            return false;
    }
    return true;
}

int ChnNumToInt(const QString &text)
{
    // Positions are 1-based as in the rule; at(p) is the character at position p.
    const qsizetype length = text.size();
    auto at = [&](qsizetype p) { return p >= 1 && p <= length ? text[p - 1] : QChar(); };
    // Unsigned arithmetic wraps instead of overflowing on absurdly long inputs.
    std::uint32_t result = 0;
    qsizetype pos = 0;
    if (at(1) == QChar(0x5341)) { // 十
        result = 10;
        pos = 1;
    }
    while (pos < length) {
        std::uint32_t digit = 0;
        std::uint32_t multiplier = 1;
        bool found = false;
        ++pos;
        const qsizetype index = positionalDigits.indexOf(at(pos));
        if (index == 0) { // 零: look at the next character, 一 … 九 only
            ++pos;
            const qsizetype after = at(pos).isNull() ? -1 : positionalDigits.indexOf(at(pos));
            if (after > 0) {
                digit = std::uint32_t(after);
                found = true;
            }
        } else if (index > 0) {
            digit = std::uint32_t(index);
            found = true;
        }
        if (!found && pos == 1)
            digit = 1;
        if (pos < length) {
            ++pos;
            for (const TChnnum &unit : units) {
                if (at(pos) == unit.str)
                    multiplier = std::uint32_t(unit.rate);
            }
        }
        result += digit * multiplier;
    }
    return int(result);
}

int ChnDigitsToInt(const QString &text)
{
    if (text.isEmpty())
        return -1;
    std::int64_t value = 0;
    for (QChar c : text) {
        const qsizetype digit = spelledDigits.indexOf(c);
        if (digit < 0)
            return -1;
        value = value * 10 + digit;
        if (value > INT32_MAX)
            return -1;
    }
    return int(value);
}
