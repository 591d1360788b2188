#pragma once

// Numbers in vertical lines: a run of up to three digits stands upright in one cell, as
// printed vertical books set 第12回; longer numbers keep lying sideways, where they stay
// readable.

#include <QStringView>

inline constexpr qsizetype longestUprightRun = 3;

// Hands text to plain and upright in order: upright receives each run of one to three ASCII
// digits, plain everything between.
template<typename Plain, typename Upright>
void splitUprightDigits(QStringView text, Plain &&plain, Upright &&upright)
{
    const auto isDigit = [&](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    qsizetype plainStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isDigit(i)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isDigit(end))
            ++end;
        if (end - i <= longestUprightRun) {
            if (i > plainStart)
                plain(text.sliced(plainStart, i - plainStart));
            upright(text.sliced(i, end - i));
            plainStart = end;
        }
        i = end;
    }
    if (plainStart < text.size())
        plain(text.sliced(plainStart));
}
