/*
 * Finds a chapter heading pattern by grouping short lines by their shape. For each trimmed line no
 * longer than headingLimit, the first number near its start is read, with the text before it and
 * at most one character after it, and any leading symbol marker is read too. Each shape collects
 * its lines and their numeric values in one Candidate. Each candidate is then scored on how many
 * lines it has, how many numbers run in sequence, how even its chapters are and how few are tiny.
 * The best score at or above minimumScore wins.
 */
#include "analysis/LearnedHeading.h"

#include "text/Numerals.h"
#include "text/TrimTxt.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// How far into a line a heading's number may start: room for "Chapter " or "【正文第".
constexpr qsizetype numberSearch = 12;
// Patterns with fewer heading lines than this score 0 in scoreOf.
constexpr int minimumHeadings = 3;
// A marker takes at most this many opening characters.
constexpr qsizetype markerLength = 3;
// Below this a pattern is no better than chance lines of the prose.
constexpr double minimumScore = 0.25;
// A chapter of fewer lines, its heading included, is a stray line of the prose.
constexpr int tinyChapter = 3;

constexpr QStringView chineseDigits = u"零〇○一二三四五六七八九两兩十百千";
constexpr QStringView capitalDigits = u"壹贰貳叁參肆伍陆陸柒捌玖拾佰仟";
// Aligned by index with capitalDigits: each capital digit is replaced by the character at the same
// position here, so 贰 and 貳 both read as 二.
constexpr QStringView capitalAsChinese = u"一二二三三四五六六七八九十百千";
constexpr QStringView romanDigits = u"IVXLCDM";
// Speech, quotes and dividers open lines of prose, never headings.
constexpr QStringView proseOpenings = u"“”‘’\"'「」『』（()—…-·.,，。、？！!?：:；;*＊=＝~～_";

// The order of checks matters: ASCII and fullwidth digits (U+FF10–U+FF19) are Arabic. Roman
// letters are matched in either case, so ordinary English letters also count as Roman here;
// numberedShape filters those out.
HeadingNumbers numberClass(QChar c)
{
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19))
        return HeadingNumbers::Arabic;
    if (chineseDigits.contains(c))
        return HeadingNumbers::Chinese;
    if (capitalDigits.contains(c))
        return HeadingNumbers::Capital;
    if (romanDigits.contains(c.toUpper()))
        return HeadingNumbers::Roman;
    return HeadingNumbers::None;
}

// A letter smaller than the one after it is subtracted, otherwise added. For example, XIV gives 10
// − 1 + 5 = 14. Letter order is not validated, so IIII gives 4. An empty or longer-than-12-letter
// number answers -1.
int romanValue(QStringView number)
{
    static constexpr int values[]{1, 5, 10, 50, 100, 500, 1000};
    int total = 0;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const int value = values[romanDigits.indexOf(number[i].toUpper())];
        const int next = i + 1 < number.size() ? values[romanDigits.indexOf(number[i + 1].toUpper())] : 0;
        total += value < next ? -value : value;
    }
    return total > 0 && number.size() <= 12 ? total : -1;
}

// Numerals with a unit character, as judged by hasNumeralUnit, go to ChnNumToInt; the others go to
// ChnDigitsToInt.
int chineseValue(const QString &number)
{
    return hasNumeralUnit(number) ? ChnNumToInt(number) : ChnDigitsToInt(number);
}

// Answers -1 for a number that cannot be read. Arabic runs over 9 digits are refused so the value
// stays within an int. Fullwidth digits subtract U+FF10, so １２ gives 12.
int numberValue(QStringView number, HeadingNumbers numbers)
{
    switch (numbers) {
    case HeadingNumbers::Arabic: {
        if (number.size() > 9)
            return -1;
        int value = 0;
        for (QChar c : number)
            value = value * 10 + (c.unicode() >= 0xFF10 ? c.unicode() - 0xFF10 : c.unicode() - u'0');
        return value;
    }
    case HeadingNumbers::Chinese: return chineseValue(number.toString());
    case HeadingNumbers::Capital: {
        QString chinese = number.toString();
        for (QChar &c : chinese)
            c = capitalAsChinese[capitalDigits.indexOf(c)];
        return chineseValue(chinese);
    }
    case HeadingNumbers::Roman: return romanValue(number);
    case HeadingNumbers::None: break;
    }
    return -1;
}

struct Hit {
    int line;
    int value;
};

// values runs parallel to pattern.lines; marker candidates store -1 for each line.
struct Candidate {
    LearnedHeading pattern;
    QList<int> values;
};

// The U+001F separator ends the before text, so different splits of the same characters between
// before, class and after give different keys.
QString shapeKey(QStringView before, HeadingNumbers numbers, QStringView after)
{
    QString key = before.toString();
    key += QChar(u'\x1F');
    key += QChar(u'0' + int(numbers));
    key += after;
    return key;
}

// The first number of the line, within reach of its start, with the characters around it.
struct NumberedShape {
    qsizetype start = 0;
    qsizetype end = 0;
    HeadingNumbers numbers = HeadingNumbers::None;
    int value = -1;
};

// Only a run that starts within the first numberSearch characters counts. The first readable run
// decides: an unreadable value ends the search with nothing rather than trying later runs. For
// example, in CHAPTER 12 the C is skipped because H follows it, and 12 at position 8 gives value
// 12.
std::optional<NumberedShape> numberedShape(QStringView line)
{
    for (qsizetype start = 0; start < std::min(line.size(), numberSearch); ++start) {
        const HeadingNumbers numbers = numberClass(line[start]);
        if (numbers == HeadingNumbers::None)
            continue;
        qsizetype end = start + 1;
        while (end < line.size() && numberClass(line[end]) == numbers)
            ++end;
        // Roman letters count only as a word of their own: not the C of CHAPTER.
        if (numbers == HeadingNumbers::Roman
            && ((start > 0 && line[start - 1].isLetter()) || (end < line.size() && line[end].isLetter()))) {
            // Jumps past the whole run; the loop's ++start resumes right after it.
            start = end - 1;
            continue;
        }
        const int value = numberValue(line.sliced(start, end - start), numbers);
        if (value < 0)
            return std::nullopt;
        return NumberedShape{start, end, numbers, value};
    }
    return std::nullopt;
}

// The symbols that open the line, when they could mark a heading: ☆、 ◆ §.
QStringView marker(QStringView line)
{
    // For example, ☆、标题 gives ☆、: the 、 is allowed after the first character, even though it is a
    // prose opening. A line made only of symbols gives nothing, because the marker would take the
    // whole line.
    if (line.isEmpty() || line.front().isLetterOrNumber() || line.front().isSpace()
        || proseOpenings.contains(line.front()))
        return {};
    qsizetype end = 1;
    while (end < line.size() && end < markerLength && !line[end].isLetterOrNumber() && !line[end].isSpace())
        ++end;
    return end < line.size() ? line.first(end) : QStringView();
}

double scoreOf(const Candidate &candidate, qsizetype lineCount)
{
    const QList<int> &lines = candidate.pattern.lines;
    const qsizetype count = lines.size();
    if (count < minimumHeadings)
        return 0;
    qsizetype largest = 0;
    qsizetype tiny = 0;
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype size = (k + 1 < count ? lines[k + 1] : lineCount) - lines[k];
        largest = std::max(largest, size);
        tiny += size < tinyChapter ? 1 : 0;
    }
    double sequence = 0.5;
    if (candidate.pattern.numbers != HeadingNumbers::None) {
        qsizetype inSequence = 0;
        for (qsizetype k = 1; k < count; ++k)
            inSequence += candidate.values[k] == candidate.values[k - 1] + 1 ? 1 : 0;
        sequence = double(inSequence) / double(count - 1);
    }
    // Lines before the first heading are left out of the evenness measure.
    const double spanned = double(lineCount - lines.first());
    const double even = (1 - double(largest) / spanned) / (1 - 1 / double(count));
    const double balance = std::sqrt(std::clamp(even, 0.0, 1.0));
    const double many = double(count) / double(count + 4);
    return many * sequence * balance * (1 - double(tiny) / double(count));
}

} // namespace

QString LearnedHeading::text() const
{
    static const QString shownNumbers[]{QString(), QStringLiteral("{1}"), QStringLiteral("{一}"),
                                        QStringLiteral("{壹}"), QStringLiteral("{I}")};
    // Indexed by the enum value; None maps to an empty string, so a marker shows as its before
    // text alone.
    return before + shownNumbers[int(numbers)] + after;
}

std::optional<LearnedHeading> learnHeading(const TextLines &lines, int headingLimit, const std::stop_token &stop)
{
    QHash<QString, Candidate> candidates;
    const auto add = [&](QStringView before, HeadingNumbers numbers, QStringView after, int line, int value) {
        // The first line of a new shape creates its pattern; later lines only append.
        Candidate &candidate = candidates[shapeKey(before, numbers, after)];
        if (candidate.pattern.lines.isEmpty())
            candidate.pattern = LearnedHeading{before.toString(), numbers, after.toString(), {}, 0};
        candidate.pattern.lines.append(line);
        candidate.values.append(value);
    };
    const qsizetype lineCount = lines.size();
    for (qsizetype i = 0; i < lineCount; ++i) {
        // Checks for a stop request once every 1024 lines.
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            return std::nullopt;
        const QStringView line = trimTxtView(lines[i]);
        if (line.isEmpty() || line.size() > headingLimit)
            continue;
        // One line can feed both a numbered candidate and a marker candidate.
        if (const std::optional<NumberedShape> shape = numberedShape(line)) {
            const QStringView after = line.sliced(shape->end);
            add(line.first(shape->start), shape->numbers, after.first(std::min<qsizetype>(1, after.size())), int(i),
                shape->value);
        }
        if (const QStringView mark = marker(line); !mark.isEmpty())
            add(mark, HeadingNumbers::None, {}, int(i), -1);
    }
    // Equal scores go to the pattern that starts earlier: the hash's order is no order.
    const auto better = [](const LearnedHeading &a, const LearnedHeading &b) {
        return a.score != b.score ? a.score > b.score : a.lines.first() < b.lines.first();
    };
    std::optional<LearnedHeading> best;
    // Each candidate's pattern is moved out at most once and is never read again afterwards.
    for (Candidate &candidate : candidates) {
        candidate.pattern.score = scoreOf(candidate, lineCount);
        if (candidate.pattern.score >= minimumScore && (!best || better(candidate.pattern, *best)))
            best = std::move(candidate.pattern);
    }
    return best;
}
