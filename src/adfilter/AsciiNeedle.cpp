/*
 * Finds a search text in a longer one, with ASCII letters compared without case and every other
 * code unit compared exactly. The constructor folds the needle once and records its first
 * non-letter as an anchor. indexIn looks for that anchor with the library's exact character search
 * to jump to candidate starts, and matchesAt then checks the whole folded needle at each. A needle
 * made only of letters is instead scanned start by start with a cheap first-letter test.
 */
#include "adfilter/AsciiNeedle.h"

namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Only ASCII letters have another case here; c | 0x20 turns no other code unit into one.
char16_t foldAscii(char16_t c) { return isAsciiLetter(c) ? char16_t(c | 0x20) : c; }

} // namespace

AsciiNeedle::AsciiNeedle(QStringView text)
    : m_folded(text.size(), Qt::Uninitialized)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        m_folded[i] = QChar(foldAscii(c));
        // The first non-letter serves as the anchor because its folded form equals the haystack
        // character exactly, so an exact search finds it; in "ab1c" the anchor is index 2.
        if (m_anchor < 0 && !isAsciiLetter(c))
            m_anchor = i;
    }
}

bool AsciiNeedle::matchesAt(QStringView haystack, qsizetype position) const
{
    // The caller must ensure position plus the needle size fits in the haystack, since no bounds
    // are checked here.
    const QChar *text = haystack.data() + position;
    const QChar *needle = m_folded.constData();
    for (qsizetype i = 0; i < m_folded.size(); ++i) {
        if (foldAscii(text[i].unicode()) != needle[i].unicode())
            return false;
    }
    return true;
}

qsizetype AsciiNeedle::indexIn(QStringView haystack, qsizetype from) const
{
    const qsizetype size = m_folded.size();
    // An empty needle or a negative start finds nothing.
    if (size == 0 || from < 0)
        return -1;
    // This is negative when the haystack is shorter than the needle, and then no start qualifies.
    const qsizetype last = haystack.size() - size;
    if (m_anchor >= 0) {
        const QChar anchor = m_folded[m_anchor];
        qsizetype found = haystack.indexOf(anchor, from + m_anchor);
        while (found >= 0) {
            const qsizetype position = found - m_anchor;
            // Anchor hits only move right, so once a start passes last, no later hit can fit
            // either.
            if (position > last)
                return -1;
            if (matchesAt(haystack, position))
                return position;
            found = haystack.indexOf(anchor, found + 1);
        }
        return -1;
    }
    const char16_t first = m_folded[0].unicode();
    for (qsizetype position = from; position <= last; ++position) {
        // For a first letter 'a' (0x61), only 'A' (0x41) and 'a' pass this test, so matchesAt runs
        // just at plausible starts.
        if ((haystack[position].unicode() | 0x20) == first && matchesAt(haystack, position))
            return position;
    }
    return -1;
}
