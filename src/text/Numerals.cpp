#include "text/Numerals.h"

#include "text/TrimTxt.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();

// 零, 〇 and ○ (a circle some editions type for 〇) are zero; 两 is a two. Traditional texts
// write 兩, 萬 and 億.
const QString numeralChars = QStringLiteral("零〇○一二三四五六七八九两兩十百千万萬亿億");

bool isFullWidthDigit(QChar c) { return c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19; }

// The value of a digit character, or −1.
int digitValue(QChar c)
{
    if (isFullWidthDigit(c))
        return c.unicode() - 0xFF10;
    switch (c.unicode()) {
    case u'零':
    case u'〇':
    case u'○': return 0;
    case u'一': return 1;
    case u'二':
    case u'两':
    case u'兩': return 2;
    case u'三': return 3;
    case u'四': return 4;
    case u'五': return 5;
    case u'六': return 6;
    case u'七': return 7;
    case u'八': return 8;
    case u'九': return 9;
    default: return -1;
    }
}

// 十, 百 and 千 count inside a group; 万 and 亿 close a group.
int unitValue(QChar c)
{
    switch (c.unicode()) {
    case u'十': return 10;
    case u'百': return 100;
    case u'千': return 1000;
    case u'万':
    case u'萬': return 10000;
    case u'亿':
    case u'億': return 100000000;
    default: return 0;
    }
}

} // namespace

bool IsChnNum(const QString &text)
{
    const QStringView trimmed = trimTxtView(text);
    if (trimmed.isEmpty())
        return false;
    for (QChar c : trimmed) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !isFullWidthDigit(c) && !numeralChars.contains(c))
            return false;
    }
    return true;
}

bool IsChnNumChars(const QString &text)
{
    for (QChar c : text) {
        if (!isFullWidthDigit(c) && !numeralChars.contains(c))
            return false;
    }
    return true;
}

bool hasNumeralUnit(QStringView text)
{
    for (QChar c : text) {
        if (unitValue(c) > 0)
            return true;
    }
    return false;
}

int ChnNumToInt(const QString &text)
{
    if (text.isEmpty())
        return -1;
    std::int64_t total = 0;         // the closed groups (万, 亿)
    std::int64_t group = 0;         // the current group below 万
    int pendingDigit = -1;          // a digit not yet given a unit
    bool afterZero = false;         // a zero marks a gap, so the next character is a digit
    std::int64_t smallestUnit = 0;  // the last 十/百/千 of the group; units fall from left to right
    std::int64_t lastGroupUnit = 0; // the last 万/亿; they fall too
    for (QChar c : text) {
        const int digit = digitValue(c);
        if (digit == 0) {
            if (pendingDigit >= 0)
                return -1;
            afterZero = true;
            continue;
        }
        if (digit > 0) {
            if (pendingDigit >= 0)
                return -1;
            pendingDigit = digit;
            continue;
        }
        const std::int64_t unit = unitValue(c);
        if (unit == 0)
            return -1;
        if (unit < 10000) {
            if (smallestUnit != 0 && unit >= smallestUnit)
                return -1;
            // A unit with no digit before it counts one of itself (十二, 一百十).
            group += (pendingDigit >= 0 ? pendingDigit : 1) * unit;
            smallestUnit = unit;
        } else {
            if (lastGroupUnit != 0 && unit >= lastGroupUnit)
                return -1;
            if (pendingDigit >= 0)
                group += pendingDigit;
            if (group == 0) {
                // 万 alone counts one; after other groups an empty group is no number.
                if (total != 0 || afterZero)
                    return -1;
                group = 1;
            }
            total += group * unit;
            group = 0;
            smallestUnit = 0;
            lastGroupUnit = unit;
        }
        pendingDigit = -1;
        afterZero = false;
        if (total + group > int32Max)
            return -1;
    }
    // A digit at the end is the ones digit, also straight after 百 or 千 (一百二 → 102).
    if (pendingDigit >= 0)
        group += pendingDigit;
    const std::int64_t value = total + group;
    return value > int32Max ? -1 : int(value);
}

int ChnDigitsToInt(const QString &text)
{
    if (text.isEmpty())
        return -1;
    std::int64_t value = 0;
    for (QChar c : text) {
        const int digit = digitValue(c);
        if (digit < 0)
            return -1;
        value = value * 10 + digit;
        if (value > int32Max)
            return -1;
    }
    return int(value);
}
