/*
 * Offers candidate expression rules for fragments that recur across a book's lines. visitFragments
 * cuts each line into sentences and clauses. Fragments of 4 to 120 characters are tallied under a
 * key that ignores width, case, blanks and digit values, counting each line once. A key seen in at
 * least 3 lines is offered when its first occurrence looks like a banner, or without that test
 * when it is in at least 20 lines and at least 8 characters long. Each offer is an escaped "re:"
 * expression, sorted, thinned and capped at 100.
 */
#include "adfilter/AdSuggestions.h"

#include "adfilter/AdExpression.h"
#include "adfilter/WidthFold.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A fragment that looks like a banner is offered once it recurs in this many lines ...
constexpr qsizetype bannerLines = 3;
// ... any other once it recurs this often and is this long: far beyond the story's own refrains.
constexpr qsizetype repeatLines = 20;
constexpr qsizetype repeatLength = 8;
constexpr qsizetype shortest = 4;
constexpr qsizetype longest = 120;
constexpr qsizetype mostSuggestions = 100;

const QStringView bannerWords[] = {u"网址",   u"域名", u"地址", u"首发",   u"最快更新", u"更新最快", u"最新章节",
                                   u"手机版", u"阅读", u"下载", u"收藏",   u"书签",     u"app",      u"公众号",
                                   u"换源",   u"记住", u"本站", u"小说网", u"无弹窗",   u"追书",     u"书城",
                                   u"本书",   u"转载", u"正版", u"盗版",   u"订阅",     u"举报",     u"报错",
                                   u"下一页", u"本章未完"};

bool endsSentence(QChar c) { return QStringView(u"。！？!?；;…").contains(c); }
bool endsClause(QChar c) { return QStringView(u"，,、").contains(c) || c.isSpace(); }
bool opensBracket(QChar c) { return QStringView(u"【〔[").contains(c); }
bool closesBracket(QChar c) { return QStringView(u"】〕]").contains(c); }
bool closesQuote(QChar c) { return QStringView(u"”’」』）)\"'").contains(c); }

// count is the number of distinct lines, and lastLine stops a second occurrence in the same line
// from counting. line, start and length locate the first occurrence, which is the example shown
// and turned into a rule.
struct Tally {
    qsizetype count = 0;
    qsizetype lastLine = -1;
    qsizetype line = 0;
    qsizetype start = 0;
    qsizetype length = 0;
};

// The key ignores width, letter case, blanks and which digits a number has.
QString keyOf(QStringView fragment, QString &key)
{
    QString storage;
    const QStringView seen = foldWidth(fragment, storage);
    key.clear();
    for (QChar c : seen) {
        if (c.isSpace())
            continue;
        if (c.isDigit()) {
            // A run of digits becomes one "0", including blanks between digits, since blanks are
            // skipped: "第 12 章" and "第3章" both give "第0章".
            if (!key.endsWith(QLatin1Char('0')))
                key.append(QLatin1Char('0'));
            continue;
        }
        key.append(c.toLower());
    }
    return key;
}

// The sentences of a line (bracketed stretches whole) and, inside them, their clauses.
template <typename Visit> void visitFragments(QStringView line, Visit visit)
{
    qsizetype sentence = 0;
    qsizetype clause = 0;
    bool inBracket = false;
    // i runs to line.size() inclusive so that the final position closes the open sentence.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool atEnd = i == line.size();
        const QChar c = atEnd ? QChar() : line[i];
        // Outside brackets, an opening bracket ends the text before it as a sentence and starts a
        // bracketed one. Inside, clause and sentence marks are ignored until a closing bracket,
        // which is kept in the bracketed sentence.
        if (!atEnd && opensBracket(c) && !inBracket) {
            if (i > sentence)
                visit(sentence, i - sentence);
            sentence = clause = i;
            inBracket = true;
            continue;
        }
        const bool closes = !atEnd && inBracket && closesBracket(c);
        const bool ends = atEnd || closes || (!inBracket && endsSentence(c));
        if (!ends && !inBracket && endsClause(c)) {
            // A clause is visited when it follows a separator: "a，bc，de。" visits "bc", then "de。"
            // and the whole sentence, but "a" only within the sentence.
            if (clause > sentence && i > clause)
                visit(clause, i - clause);
            clause = i + 1;
            continue;
        }
        if (!ends)
            continue;
        qsizetype end = atEnd ? i : i + 1;
        // A quote closed right after the end mark belongs to the sentence it closes.
        while (!closes && end < line.size() && closesQuote(line[end]))
            ++end;
        if (!atEnd)
            i = end - 1;
        if (clause > sentence && end > clause)
            visit(clause, end - clause);
        if (end > sentence)
            visit(sentence, end - sentence);
        sentence = clause = end;
        inBracket = false;
    }
}

bool looksLikeBanner(QStringView fragment, const AdExpression &address)
{
    for (QStringView word : bannerWords) {
        // Banner words are compared with the fragment as written, not width-folded; the address
        // expression, which folds, is tried only when no word matches.
        if (fragment.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return address.matchesIn(fragment);
}

// An expression for the fragment as the key sees it: any width and case, blanks optional,
// any number where it has a number.
QString ruleFor(QStringView fragment)
{
    QString storage;
    const QStringView seen = foldWidth(fragment, storage);
    QString rule = QStringLiteral("re:");
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const QChar c = seen[i];
        if (c.isSpace()) {
            // A run of blanks becomes one " *", so blanks are optional as in the key, and a digit
            // run becomes \d+: "第12章 网址" gives "re:第\d+章 *网址".
            if (!rule.endsWith(QLatin1String(" *")))
                rule += QLatin1String(" *");
        } else if (c.isDigit()) {
            while (i + 1 < seen.size() && seen[i + 1].isDigit())
                ++i;
            rule += QLatin1String("\\d+");
        } else if (QStringView(u"\\^$.|?*+()[]{}").contains(c)) {
            rule += QLatin1Char('\\') + c;
        } else {
            rule += c;
        }
    }
    return rule;
}

} // namespace

QList<AdSuggestion> suggestAdRules(const TextLines &lines, const std::stop_token &stop)
{
    QHash<QString, Tally> tallies;
    QString key;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Checked every 1024 lines; a stop gives no suggestions at all.
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            return {};
        const QStringView line = lines[i];
        visitFragments(line, [&](qsizetype start, qsizetype length) {
            if (length < shortest || length > longest)
                return;
            Tally &tally = tallies[keyOf(line.sliced(start, length), key)];
            if (tally.lastLine == i)
                return;
            if (tally.count == 0)
                tally = {0, i, i, start, length};
            ++tally.count;
            tally.lastLine = i;
        });
    }

    const std::optional<AdExpression> address = AdExpression::fromRule(u"re:(?&addr)");
    QList<AdSuggestion> suggestions;
    for (const Tally &tally : std::as_const(tallies)) {
        if (tally.count < bannerLines)
            continue;
        const QStringView fragment = lines[tally.line].sliced(tally.start, tally.length);
        const bool recurs = tally.count >= repeatLines && tally.length >= repeatLength;
        if (recurs || looksLikeBanner(fragment, *address))
            suggestions.append({ruleFor(fragment), fragment.toString(), tally.line, tally.count});
    }
    // Most lines first, then the earliest first occurrence.
    std::sort(suggestions.begin(), suggestions.end(), [](const AdSuggestion &a, const AdSuggestion &b) {
        return a.count != b.count ? a.count > b.count : a.line < b.line;
    });

    QList<AdSuggestion> kept;
    for (const AdSuggestion &candidate : std::as_const(suggestions)) {
        // A candidate is dropped when a longer example contains it and was counted in at least
        // four fifths as many lines: counts 10 and 8 give 40 >= 40, so it is dropped, while 10 and
        // 7 give 35, so it is kept. Every suggestion is compared, including those dropped or
        // beyond the cap.
        const bool inside = std::any_of(suggestions.cbegin(), suggestions.cend(), [&](const AdSuggestion &other) {
            return other.example.size() > candidate.example.size() && other.example.contains(candidate.example)
                && other.count * 5 >= candidate.count * 4;
        });
        if (!inside)
            kept.append(candidate);
        if (kept.size() == mostSuggestions)
            break;
    }
    return kept;
}
