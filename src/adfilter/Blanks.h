#pragma once

#include <QStringView>

// Rules, lines and fragments are trimmed of the characters U+0000 to U+0020 only; ideographic
// spaces are text here.
inline QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}
