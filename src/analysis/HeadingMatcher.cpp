#include "analysis/HeadingMatcher.h"

#include "analysis/HeadingWords.h"
#include "text/TrimTxt.h"

namespace {

// A volume heading's number part is limited by this, not by the chapter rule's ItemLength.
constexpr int volumeNumberLimit = 9;

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString trimmed(QStringView text) { return trimBlanks(text).toString(); }

} // namespace

HeadingMatcher::HeadingMatcher(const Workspace &workspace)
    : m_lines(workspace.TxtLines)
{
    const TZhang &zhang = workspace.Parm.TXTPram.zhang;
    const TJuan &juan = workspace.Parm.TXTPram.juan;
    m_chapterRule = {trimmed(zhang.Zone), headingWords(zhang.Zend), zhang.ItemLength, zhang.Zlength};
    m_volumeRule = {trimmed(juan.Jone), headingWords(juan.Jend), volumeNumberLimit, juan.Jlength};
    m_numText = trimmed(zhang.NumText);
    m_numLength = zhang.NumLength;
    m_numRestLimit = zhang.NumEndLendth;
    m_separator = trimmed(zhang.Text);
    m_extraWords = headingWords(workspace.Parm.RunPram.OtherZhang);
}

QStringView HeadingMatcher::line(int lineIndex) const { return trimTxtView(m_lines[lineIndex]); }

std::optional<HeadingCandidate> HeadingMatcher::matchTextRule(QStringView text, const TextRule &rule, int lineIndex)
{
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
    const qsizetype numberStart = rule.prefix.size();
    const QStringView number = pos > numberStart ? trimBlanks(text.sliced(numberStart, pos - numberStart))
                                                 : QStringView();
    if (number.size() > rule.numberLimit)
        return std::nullopt;
    const QString rest = DelWordCount(trimmed(text.sliced(pos + word->size())));
    if (rest.size() > rule.restLimit)
        return std::nullopt;
    return HeadingCandidate{rule.prefix, number.toString(), *word, rest, lineIndex, HeadingKind::Text};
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
    if (!m_numText.isEmpty() && !text.contains(m_numText))
        return std::nullopt;
    qsizetype digits = 0;
    while (digits < text.size() && isAsciiDigit(text[digits]))
        ++digits;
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
    case ZMode::isStr: break;
    }
    return MatchStrLine(lineIndex);
}
