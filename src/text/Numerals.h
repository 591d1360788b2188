#pragma once

// Recognition and conversion of Chinese numerals (一二三, 十百千万亿), in either script (兩, 萬, 億).

#include <QString>
#include <QStringView>

// TrimTxt(text) consists only of numeral characters or ASCII digits, at least one.
bool IsChnNum(const QString &text);

// Every character is a numeral character (零〇○一二三四五六七八九两兩十百千万萬亿億 or a full-width
// digit); true for an empty text. ASCII digits are not numeral characters.
bool IsChnNumChars(const QString &text);

// Positional conversion (一百零五 → 105, 十万八千 → 108000, 一百二 → 102); −1 for a number that
// breaks the rules of the form: units out of order or repeated, two digits in a row, a
// value beyond 32 bits.
int ChnNumToInt(const QString &text);

// Digit-by-digit conversion (一〇五 → 105, 零零七 → 7, １２ → 12); −1 when a character is no
// digit or the number does not fit 32 bits.
int ChnDigitsToInt(const QString &text);

// Whether the text holds a unit character (十百千万亿), that is whether it is written
// positionally rather than digit by digit.
bool hasNumeralUnit(QStringView text);
