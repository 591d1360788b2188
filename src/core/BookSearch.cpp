/*
 * Finds and replaces with replace rules across a loaded book. ChapterLocator keeps pointers into
 * the Book it was built from, sorted by heading line, so each match can name its chapter by binary
 * search. That Book must outlive the locator and stay unchanged while the locator is used. Each
 * match also carries a short excerpt around it.
 */
#include "core/BookSearch.h"

#include <algorithm>

namespace {

constexpr qsizetype excerptContext = 16;

// A cut that keeps surrogate pairs whole.
qsizetype safeCut(QStringView line, qsizetype at)
{
    at = std::clamp<qsizetype>(at, 0, line.size());
    // A cut that lands on a low surrogate moves back one place: with line[5] a low surrogate, 5
    // becomes 4, so no pair is split at either end.
    return at > 0 && at < line.size() && line[at].isLowSurrogate() ? at - 1 : at;
}

} // namespace

ChapterLocator::ChapterLocator(const Book &book)
{
    for (const Volume &volume : book) {
        for (const Chapter &chapter : volume.list)
            m_chapters.push_back(&chapter);
    }
    // A stable sort keeps book order among chapters that share a heading line.
    std::stable_sort(m_chapters.begin(), m_chapters.end(),
                     [](const Chapter *a, const Chapter *b) { return a->Page < b->Page; });
}

const Chapter *ChapterLocator::chapterAt(int line) const
{
    const auto after = std::upper_bound(m_chapters.cbegin(), m_chapters.cend(), line,
                                        [](int at, const Chapter *chapter) { return at < chapter->Page; });
    return after == m_chapters.cbegin() ? nullptr : *std::prev(after);
}

QList<BookMatch> findInBook(const ReplaceRule &rule, const TextLines &lines, const ChapterLocator &chapters, int from,
                            int to)
{
    QList<BookMatch> found;
    // The range is clamped to [0, line count), so out-of-range bounds are harmless.
    to = std::min(to, int(lines.size()));
    for (int i = std::max(from, 0); i < to; ++i) {
        const QList<RuleMatch> matches = findRuleMatches(rule, lines[i]);
        if (matches.isEmpty())
            continue;
        const Chapter *chapter = chapters.chapterAt(i);
        for (const RuleMatch &match : matches)
            found.append({i, match, chapter ? chapter->item : QString(), matchExcerpt(lines[i], match)});
    }
    return found;
}

QString matchExcerpt(QStringView line, const RuleMatch &match)
{
    // Up to 16 characters are kept on each side, with "…" marking each end where the line was cut.
    const qsizetype begin = safeCut(line, match.start - excerptContext);
    const qsizetype end = safeCut(line, match.start + match.length + excerptContext);
    QString excerpt = line.sliced(begin, end - begin).trimmed().toString();
    if (begin > 0)
        excerpt.prepend(QStringLiteral("…"));
    if (end < line.size())
        excerpt.append(QStringLiteral("…"));
    return excerpt;
}

QList<qsizetype> replaceInBook(const QList<ReplaceRule> &rules, TextLines &lines, Book &book,
                               const std::stop_token &stop, QList<ReplaceRuleFailure> *failures)
{
    QList<qsizetype> counts = applyReplaceRules(rules, lines, stop, failures);
    // After a stop the titles are left as they were.
    if (stop.stop_requested())
        return counts;
    // A title repeats its heading line, whose replacements are counted already.
    const auto retitle = [&rules](QString &title) {
        // Title replacements are counted into a throwaway, so the counts returned reflect the
        // lines only.
        qsizetype uncounted = 0;
        for (const ReplaceRule &rule : rules)
            title = applyReplaceRule(rule, title, uncounted);
    };
    for (Volume &volume : book) {
        retitle(volume.juanName);
        for (Chapter &chapter : volume.list)
            retitle(chapter.item);
    }
    return counts;
}
