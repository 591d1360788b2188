/*
 * Matches single lines of the book against heading rules that the constructor builds once from
 * Parm: a chapter text rule, a volume text rule, a fixed episode rule, the digit rule, the
 * separator rule and the extra words. Every matcher reads its line through line(), so it judges
 * the trimmed text, while the index it records points into TxtLines. One core, matchTextRule,
 * serves the text rules. Plain lines call it directly, framed lines pass through unframe and hand
 * over their closing bracket, and the run-on matcher calls it with the title limit lifted.
 */
#include "analysis/HeadingMatcher.h"

#include "analysis/HeadingWords.h"
#include "text/Numerals.h"
#include "text/TrimTxt.h"

#include <climits>

namespace {

// A volume heading's number part is limited by this, not by the chapter rule's ItemLength.
constexpr int volumeNumberLimit = 9;

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString trimmed(QStringView text) { return trimBlanks(text).toString(); }

// Control characters, the ASCII space and the ideographic space U+3000 all count as blanks.
bool isBlank(QChar c) { return c.unicode() <= 0x20 || c == QChar(0x3000); }

bool isNumeral(QChar c) { return isAsciiDigit(c) || IsChnNumChars(QString(c)); }

// A heading inside a frame, with the frame taken off.
struct Frame {
    QStringView inner;
    QChar closing; // the bracket that closes the frame; null when it has none
};

// Takes off a leading word that sites put before their headings and an opening bracket;
// nothing when the text has neither.
std::optional<Frame> unframe(QStringView text)
{
    // The opening and closing brackets pair by position, so an opening found at index k is closed
    // by closings[k]. A lead word is taken off before a bracket, so 正文【第一章 标题】 gives the inner
    // text 第一章 标题】 and the closing 】.
    static constexpr QStringView leadWords[]{u"正文", u"VIP卷", u"VIP章节", u"VIP章節", u"免费章节"};
    static constexpr QStringView openings = u"【〖「『［[〔（(";
    static constexpr QStringView closings = u"】〗」』］]〕）)";
    bool framed = false;
    for (QStringView word : leadWords) {
        if (text.startsWith(word, Qt::CaseInsensitive)) {
            text = trimTxtView(text.sliced(word.size()));
            framed = true;
            break;
        }
    }
    // Stays null when only a lead word was found; matchTextRule then asks only for a blank after
    // the heading word.
    QChar closing;
    if (const qsizetype k = text.isEmpty() ? -1 : openings.indexOf(text.front()); k >= 0) {
        closing = closings[k];
        text = trimTxtView(text.sliced(1));
        framed = true;
    }
    if (!framed)
        return std::nullopt;
    return Frame{text, closing};
}

// Where the title of a heading that runs on into its text ends. Classical titles are two
// halves of equal length around a space; otherwise the title ends at its last full-width
// space within the limit, or at the limit.
qsizetype runOnTitleEnd(QStringView rest, int limit)
{
    const qsizetype firstSpace = rest.indexOf(QChar(0x3000));
    const qsizetype coupletEnd = 2 * firstSpace + 1;
    if (firstSpace > 1 && coupletEnd < rest.size() && coupletEnd <= limit
        && !rest.sliced(firstSpace + 1, firstSpace).contains(QChar(0x3000)))
        return coupletEnd;
    const qsizetype end = std::min<qsizetype>(limit, rest.size());
    const qsizetype lastSpace = rest.first(end).lastIndexOf(QChar(0x3000));
    // A space at position 0 would leave an empty title, so then the title is cut at the limit
    // instead.
    return lastSpace > 0 ? lastSpace : end;
}

// Chapter 12, CHAPTER XII, Chapter 12: Title; the number must end its word.
bool isEnglishHeading(QStringView text)
{
    static constexpr QStringView word = u"chapter";
    if (!text.startsWith(word, Qt::CaseInsensitive))
        return false;
    text = trimBlanks(text.sliced(word.size()));
    qsizetype end = 0;
    while (end < text.size() && isAsciiDigit(text[end]))
        ++end;
    // Roman numerals are tried only when no ASCII digit follows the word, so Chapter 12 and
    // CHAPTER XII both pass, but Chapter 12a fails the end test.
    if (end == 0) {
        while (end < text.size() && QStringView(u"IVXLCDMivxlcdm").contains(text[end]))
            ++end;
    }
    return end > 0 && (end == text.size() || !text[end].isLetterOrNumber());
}

// 一、标题, 十二．标题: a Chinese number and a separator.
bool isListHeading(QStringView text)
{
    qsizetype end = 0;
    // ASCII digits are excluded here, so 1、标题 is no list heading even if IsChnNumChars accepts
    // digits.
    while (end < text.size() && IsChnNumChars(QString(text[end])) && !isAsciiDigit(text[end]))
        ++end;
    return end > 0 && end < text.size() && QStringView(u"、．").contains(text[end]);
}

} // namespace

HeadingMatcher::HeadingMatcher(const Workspace &workspace)
    : m_lines(workspace.TxtLines)
{
    const TZhang &zhang = workspace.Parm.TXTPram.zhang;
    const TJuan &juan = workspace.Parm.TXTPram.juan;
    m_chapterRule = {trimmed(zhang.Zone), headingWords(zhang.Zend), zhang.ItemLength, zhang.Zlength};
    // The volume rule has a fixed number limit. The episode rule has the fixed prefix 第 and the
    // words 话/集/幕/篇 but borrows the chapter limits.
    m_volumeRule = {trimmed(juan.Jone), headingWords(juan.Jend), volumeNumberLimit, juan.Jlength};
    m_episodeRule = {QStringLiteral("第"), headingWords(QStringLiteral("话/集/幕/篇")), zhang.ItemLength, zhang.Zlength};
    m_numText = trimmed(zhang.NumText);
    m_numLength = zhang.NumLength;
    m_numRestLimit = zhang.NumEndLendth;
    m_separator = trimmed(zhang.Text);
    m_extraWords = headingWords(workspace.Parm.RunPram.OtherZhang);
}

QStringView HeadingMatcher::line(int lineIndex) const { return trimTxtView(m_lines[lineIndex]); }

std::optional<HeadingCandidate> HeadingMatcher::matchTextRule(QStringView text, const TextRule &rule, int lineIndex,
                                                              std::optional<QChar> closing)
{
    // The prefix test ignores case; an empty prefix passes every non-empty text.
    if (text.isEmpty() || !text.startsWith(rule.prefix, Qt::CaseInsensitive))
        return std::nullopt;
    // The first word of the list that occurs anywhere wins, even when a later word occurs earlier.
    qsizetype pos = -1;
    const QString *word = nullptr;
    for (const QString &candidate : rule.words) {
        pos = text.indexOf(candidate);
        if (pos >= 0) {
            word = &candidate;
            break;
        }
    }
    if (!word)
        return std::nullopt;
    // Worked case: with prefix 第 and word 章, 第十二章 风起 gives pos 3, the number 十二 and the text after
    // the word, 风起 with its blank. A word at or before the end of the prefix leaves the number
    // empty.
    const qsizetype numberStart = rule.prefix.size();
    const QStringView number = pos > numberStart ? trimBlanks(text.sliced(numberStart, pos - numberStart))
                                                 : QStringView();
    if (number.size() > rule.numberLimit)
        return std::nullopt;
    QStringView afterWord = text.sliced(pos + word->size());
    // A closing is passed only by matchFramed, so unframed lines skip the blank-or-bracket test.
    if (closing) {
        // Inside a frame the heading word ends the heading: 「第一章说的是…」 is speech.
        if (!closing->isNull() && afterWord.startsWith(*closing))
            afterWord = afterWord.sliced(1);
        else if (!afterWord.isEmpty() && !isBlank(afterWord.front()))
            return std::nullopt;
    }
    // The title keeps no blank of the source between the number and itself.
    QStringView title = trimTxtView(afterWord);
    if (closing && !closing->isNull() && title.endsWith(*closing))
        title = trimBlanks(title.chopped(1));
    // The limit is checked on the title after DelWordCount, not on the raw text.
    const QString rest = DelWordCount(title.toString());
    if (rest.size() > rule.restLimit)
        return std::nullopt;
    return HeadingCandidate{rule.prefix, number.toString(), *word, rest, lineIndex, HeadingKind::Text};
}

std::optional<HeadingCandidate> HeadingMatcher::matchFramed(QStringView text, const TextRule &rule, int lineIndex)
{
    const std::optional<Frame> frame = unframe(text);
    if (!frame)
        return std::nullopt;
    return matchTextRule(frame->inner, rule, lineIndex, frame->closing);
}

std::optional<HeadingCandidate> HeadingMatcher::matchFramedLine(int lineIndex) const
{
    return matchFramed(line(lineIndex), m_chapterRule, lineIndex);
}

std::optional<HeadingMatcher::RunOnHeading> HeadingMatcher::matchRunOnLine(int lineIndex) const
{
    const QStringView text = line(lineIndex);
    // The text rule runs with no title limit, and only lines whose title exceeds the real limit
    // count as run-on.
    TextRule unlimited = m_chapterRule;
    unlimited.restLimit = INT_MAX;
    std::optional<HeadingCandidate> heading = matchTextRule(text, unlimited, lineIndex);
    if (!heading || heading->rest.size() <= m_chapterRule.restLimit)
        return std::nullopt;
    // The search finds the first occurrence of the word that matchTextRule chose, which is where
    // its split was made. Because trimTxtView returns a view into text, the pointer difference
    // gives the title's offset in the trimmed line, and splitAt is measured from there.
    const QStringView rest = trimTxtView(text.sliced(text.indexOf(heading->word) + heading->word.size()));
    const qsizetype restStart = rest.data() - text.data();
    const qsizetype titleEnd = runOnTitleEnd(rest, m_chapterRule.restLimit);
    heading->rest = DelWordCount(trimBlanks(rest.first(titleEnd)).toString());
    return RunOnHeading{*heading, restStart + titleEnd};
}

std::optional<HeadingCandidate> HeadingMatcher::matchClosingExtra(int lineIndex) const
{
    static constexpr QStringView words[]{u"番外", u"后记", u"後記", u"尾声", u"尾聲", u"完本感言", u"完结感言",
                                         u"完結感言", u"后序", u"後序"};
    const QStringView text = line(lineIndex);
    for (QStringView word : words) {
        // Lines longer than the word plus the chapter title limit are prose, whatever follows the
        // word.
        if (!text.startsWith(word) || text.size() > word.size() + m_chapterRule.restLimit)
            continue;
        // 番外一 标题 and 后记： are headings; 尾声渐渐远去 is prose.
        const QStringView after = text.sliced(word.size());
        if (after.isEmpty() || isBlank(after.front()) || isNumeral(after.front())
            || QStringView(u"：:、，,.．·-—（(【").contains(after.front()))
            return HeadingCandidate{text.toString(), QString(), QString(), QString(), lineIndex, HeadingKind::Extra};
    }
    return std::nullopt;
}

std::optional<HeadingCandidate> HeadingMatcher::matchFixedForm(int form, int lineIndex) const
{
    const QStringView text = line(lineIndex);
    switch (form) {
    // Form 0 tries the plain line first and the framed reading only when that fails.
    case 0:
        if (std::optional<HeadingCandidate> plain = matchTextRule(text, m_episodeRule, lineIndex))
            return plain;
        return matchFramed(text, m_episodeRule, lineIndex);
    case 1:
        // Latin titles are longer than Chinese ones for the same sense.
        if (!isEnglishHeading(text) || text.size() > 2 * m_chapterRule.restLimit)
            return std::nullopt;
        break;
    default:
        if (!isListHeading(text) || text.size() > m_chapterRule.numberLimit + m_chapterRule.restLimit)
            return std::nullopt;
        break;
    }
    return HeadingCandidate{text.toString(), QString(), QString(), QString(), lineIndex, HeadingKind::Extra};
}

std::optional<HeadingCandidate> HeadingMatcher::MatchStrRule(QStringView text, int lineIndex) const
{
    return matchTextRule(text, m_chapterRule, lineIndex);
}

std::optional<HeadingCandidate> HeadingMatcher::MatchStrLine(int lineIndex) const
{
    return matchTextRule(line(lineIndex), m_chapterRule, lineIndex);
}

std::optional<HeadingCandidate> HeadingMatcher::MatchJuanLine(int lineIndex) const
{
    return matchTextRule(line(lineIndex), m_volumeRule, lineIndex);
}

std::optional<HeadingCandidate> HeadingMatcher::MatchNumLine(int lineIndex) const
{
    const QStringView text = line(lineIndex);
    if (text.isEmpty())
        return std::nullopt;
    // The text must hold NumText somewhere and its title must start with it, ignoring case. So
    // with NumText 、, 001、标题 gives the digits 001 and the title 、标题, which keeps the separator.
    if (!m_numText.isEmpty() && !text.contains(m_numText))
        return std::nullopt;
    qsizetype digits = 0;
    while (digits < text.size() && isAsciiDigit(text[digits]))
        ++digits;
    // A NumLength of 0 accepts any count of leading digits; otherwise the count must match
    // exactly.
    if (digits == 0 || (m_numLength > 0 && digits != m_numLength))
        return std::nullopt;
    const QString rest = DelWordCount(trimmed(text.sliced(digits)));
    if (!m_numText.isEmpty() && !rest.startsWith(m_numText, Qt::CaseInsensitive))
        return std::nullopt;
    if (rest.size() > m_numRestLimit)
        return std::nullopt;
    return HeadingCandidate{
        text.first(digits).toString(), QString(), QString(), trimmed(rest), lineIndex, HeadingKind::Digits};
}

std::optional<HeadingCandidate> HeadingMatcher::MatchEndLine(int lineIndex) const
{
    const QStringView text = line(lineIndex);
    if (text.isEmpty() || text != m_separator || lineIndex == 0)
        return std::nullopt;
    // Line 0 is taken as the heading without being tested for emptiness.
    int above = lineIndex - 1;
    while (above >= 1 && line(above).isEmpty())
        --above;
    if (std::optional<HeadingCandidate> heading = MatchStrLine(above))
        return heading;
    return HeadingCandidate{line(above).toString(), QString(), QString(), QString(), above, HeadingKind::Separator};
}

std::optional<HeadingCandidate> HeadingMatcher::MatchOtherZhang(int lineIndex) const
{
    const QStringView text = line(lineIndex);
    if (text.isEmpty())
        return std::nullopt;
    // Words are tried in list order and need only start the line. Unlike matchClosingExtra,
    // nothing limits what follows or how long the line is.
    for (const QString &word : m_extraWords) {
        if (text.startsWith(word, Qt::CaseInsensitive))
            return HeadingCandidate{text.toString(), QString(), QString(), QString(), lineIndex, HeadingKind::Extra};
    }
    return std::nullopt;
}

std::optional<HeadingCandidate> HeadingMatcher::matchChapter(ZMode kind, int lineIndex) const
{
    switch (kind) {
    case ZMode::isNum: return MatchNumLine(lineIndex);
    case ZMode::isLine: return MatchEndLine(lineIndex);
    // The text rule falls through to the plain match and then to the framed one.
    case ZMode::isStr: break;
    }
    if (std::optional<HeadingCandidate> plain = MatchStrLine(lineIndex))
        return plain;
    return matchFramedLine(lineIndex);
}
