#pragma once

// Recognition and conversion of Chinese numerals (一二三, 十百千万).

#include <QString>

// TrimTxt(text) consists only of numeral characters or ASCII digits, at least one.
bool IsChnNum(const QString &text);

// Every character is one of 零〇一二三四五六七八九十百千万; true for an empty text.
bool IsChnNumChars(const QString &text);

// Positional conversion (一百零五 → 105). Never fails; keeps the known limits of its rule
// (十万 → 10, 一二三 → 4, 两百 → 100).
int ChnNumToInt(const QString &text);

// Digit-by-digit conversion (一〇五 → 105); −1 when a character is no digit or the number
// does not fit 32 bits.
int ChnDigitsToInt(const QString &text);
