/*
 * Parses a rule text once and applies it to lines. The constructor sorts the rule into one of four
 * kinds and, for patterns, records the core pieces, the star and bar flags and the character sets;
 * apply dispatches on the kind. A plain rule deletes its first occurrence, with ASCII case
 * ignored. A pattern finds its core pieces in order, widens that span by the star ends and the
 * sets, then deletes every exact copy of the span. An expression rule is handed to AdExpression.
 */
#include "adfilter/AdRule.h"

#include "text/TrimTxt.h"

namespace {

const QChar bar = QLatin1Char('|');
const QChar star = QLatin1Char('*');

// Splits at separator, trims every piece and drops the empty ones.
QList<QStringView> trimmedPieces(QStringView text, QChar separator)
{
    QList<QStringView> pieces;
    for (QStringView piece : text.split(separator)) {
        piece = trimBlanks(piece);
        if (!piece.isEmpty())
            pieces.append(piece);
    }
    return pieces;
}

QString removeRange(QStringView line, qsizetype position, qsizetype length)
{
    QString result;
    result.reserve(line.size() - length);
    result.append(line.first(position));
    result.append(line.sliced(position + length));
    return result;
}

} // namespace

QString removeEvery(QStringView line, QStringView what)
{
    QString result;
    result.reserve(line.size());
    qsizetype from = 0;
    // Each search resumes after the previous occurrence and compares case-sensitively, so "aaaa"
    // without "aa" is empty and "xABxab" without "AB" is "xxab".
    for (qsizetype found = line.indexOf(what); found >= 0; found = line.indexOf(what, from)) {
        result.append(line.sliced(from, found - from));
        from = found + what.size();
    }
    result.append(line.sliced(from));
    return result;
}

AdRule::AdRule(QStringView rule)
{
    const QStringView trimmed = trimBlanks(rule);
    if (trimmed.isEmpty())
        return;
    m_rule = trimmed.toString();
    // Any "re:" rule is taken as an expression; one that does not compile keeps Kind::Never and is
    // not tried as plain text.
    if ((m_expression = AdExpression::fromRule(trimmed))) {
        if (m_expression->isValid())
            m_kind = Kind::Expression;
        return;
    }
    m_ruleNeedle = AsciiNeedle(trimmed);
    if (!trimmed.contains(star) && !trimmed.contains(bar)) {
        m_kind = Kind::Plain;
        return;
    }

    m_startsWithBar = trimmed.startsWith(bar);
    m_endsWithBar = trimmed.endsWith(bar);
    m_tryLiteral = !trimmed.contains(star) && !m_startsWithBar && !m_endsWithBar;

    // Example "|，|广告*|。|": the pieces are "，", "广告*" and "。". The core "广告*" gives the part "广告"
    // and an end star, "，" is the left set and "。" the right set, which reaches over because "广告*"
    // ends with "*".
    const QList<QStringView> pieces = trimmedPieces(trimmed, bar);
    const qsizetype coreIndex = m_startsWithBar ? 1 : 0;
    // A rule with a leading bar and only one piece, such as "|abc", has no core and stays Never.
    if (coreIndex >= pieces.size())
        return;
    const QStringView core = pieces[coreIndex];
    if (core.contains(star)) {
        for (QStringView part : trimmedPieces(core, star))
            m_coreParts.append(AsciiNeedle(part));
    } else {
        m_coreParts.append(AsciiNeedle(core));
    }
    m_coreStartsWithStar = core.startsWith(star);
    m_coreEndsWithStar = core.endsWith(star);

    if (m_startsWithBar) {
        m_hasLeftSet = true;
        m_leftSet = pieces[0].toString();
    }
    const qsizetype n = pieces.size();
    if (m_endsWithBar && !pieces[n - 1].endsWith(star)) {
        m_hasRightSet = true;
        m_rightSet = pieces[n - 1].toString();
        m_rightSetReachesOver = n >= 2 && pieces[n - 2].endsWith(star);
    }
    // A core of stars only, such as "*", leaves no part to look for.
    m_kind = m_coreParts.isEmpty() ? Kind::Never : Kind::Pattern;
}

bool AdRule::apply(QStringView line, QString &newLine, QString &removed) const
{
    switch (m_kind) {
    case Kind::Plain: return applyPlain(line, newLine, removed);
    case Kind::Pattern: return applyPattern(line, newLine, removed);
    case Kind::Expression: return m_expression->apply(line, newLine, removed);
    case Kind::Never: break;
    }
    return false;
}

bool AdRule::applyPlain(QStringView line, QString &newLine, QString &removed) const
{
    const qsizetype position = m_ruleNeedle.indexIn(line);
    if (position < 0)
        return false;
    // The needle matches ASCII letters in either case, which keeps the length the same, so the
    // rule's own size is the match length. removed reports the rule as written, not as the line
    // cases it.
    newLine = removeRange(line, position, m_rule.size());
    removed = m_rule;
    return true;
}

bool AdRule::applyPattern(QStringView line, QString &newLine, QString &removed) const
{
    // Found ignoring case, but only exact copies go: a differently cased copy still counts
    // as a match and leaves the line as it was.
    if (m_tryLiteral && m_ruleNeedle.indexIn(line) >= 0) {
        newLine = removeEvery(line, m_rule);
        removed = m_rule;
        return true;
    }
    Span span{};
    if (!locateCore(line, span))
        return false;
    widen(line, span);
    const QStringView matched = line.sliced(span.start, span.end - span.start + 1);
    newLine = removeEvery(line, matched);
    removed = matched.toString();
    return true;
}

bool AdRule::locateCore(QStringView line, Span &span) const
{
    if (m_coreParts.isEmpty())
        return false;
    qsizetype position = m_coreParts.first().indexIn(line);
    if (position < 0)
        return false;
    span.start = position;
    // Each later part is looked for after the end of the one before: parts "AB" and "CD" in
    // "xABxxCDy" give the span 1 to 6.
    qsizetype after = position + m_coreParts.first().size();
    for (qsizetype i = 1; i < m_coreParts.size(); ++i) {
        position = m_coreParts[i].indexIn(line, after);
        if (position < 0)
            return false;
        after = position + m_coreParts[i].size();
    }
    span.end = after - 1;
    return true;
}

void AdRule::widen(QStringView line, Span &span) const
{
    if (!m_startsWithBar && m_coreStartsWithStar)
        span.start = 0;
    if (!m_endsWithBar && m_coreEndsWithStar)
        span.end = line.size() - 1;
    if (m_hasLeftSet) {
        for (qsizetype i = span.start - 1; i >= 0; --i) {
            // When the core starts with "*", characters outside the set are stepped over and the
            // start ends at the leftmost set character before it. Otherwise the first character
            // outside the set stops the scan: set "，" turns start 3 of "a，，广告" into 1.
            if (m_leftSet.contains(line[i]))
                span.start = i;
            else if (!m_coreStartsWithStar)
                break;
        }
    }
    if (m_hasRightSet) {
        for (qsizetype i = span.end + 1; i < line.size(); ++i) {
            if (m_rightSet.contains(line[i]))
                span.end = i;
            else if (!m_rightSetReachesOver)
                break;
        }
    }
}

ADParm ApplyRule(const QString &rule, const QString &line)
{
    ADParm result;
    result.Oldstr = line;
    // The rule text is parsed again on every call.
    result.OKEY = AdRule(rule).apply(line, result.NewStr, result.ADstr);
    if (!result.OKEY)
        result.NewStr = line;
    return result;
}
