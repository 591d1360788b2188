/*
 * Maps the full-width forms U+FF01 to U+FF5E to ASCII by subtracting 0xFEE0, so U+FF21 becomes 'A'
 * (0x41), and maps U+3000 to a blank. A copy is made only when some character needs folding.
 */
#include "adfilter/WidthFold.h"

namespace {

bool isFoldable(char16_t c) { return (c >= 0xFF01 && c <= 0xFF5E) || c == 0x3000; }

} // namespace

QStringView foldWidth(QStringView text, QString &storage)
{
    qsizetype first = 0;
    while (first < text.size() && !isFoldable(text[first].unicode()))
        ++first;
    if (first == text.size())
        return text;
    // The loop starts at the first foldable character, because everything before it is already
    // unchanged.
    storage = text.toString();
    for (qsizetype i = first; i < storage.size(); ++i) {
        const char16_t c = storage[i].unicode();
        if (c == 0x3000)
            storage[i] = QLatin1Char(' ');
        else if (c >= 0xFF01 && c <= 0xFF5E)
            storage[i] = QChar(char16_t(c - 0xFEE0));
    }
    return storage;
}
