/*
 * Turns a rules text into ReplaceRule values and applies them to lines. parseReplaceRules splits
 * the text, parseRule cuts each line at its first tab, and makeRule checks FIND; for a
 * slash-wrapped FIND it compiles the expression and checks that REPLACE names only groups the
 * expression has. Applying goes through replaced, which picks replacePlain or replaceExpression;
 * both answer nullopt for a line they leave alone, so callers keep the original. findRuleMatches
 * and replaceMatchAt replace one match at a time, and a stored match is checked again before it is
 * replaced.
 */
#include "text/ReplaceRules.h"

#include <algorithm>

namespace {

// There must be a character between the slashes: "//" is plain text, "/a/" is an expression.
bool isExpression(const QString &find)
{
    return find.size() > 2 && find.startsWith(QLatin1Char('/')) && find.endsWith(QLatin1Char('/'));
}

// The group a REPLACE names at position i ("$1" … "$9"), or 0 when there is none.
int groupAt(const QString &replace, qsizetype i)
{
    // A "$" at the end, or one followed by 0 or by a non-digit, names no group and stays literal.
    if (replace[i] != QLatin1Char('$') || i + 1 >= replace.size())
        return 0;
    const QChar digit = replace[i + 1];
    return digit >= QLatin1Char('1') && digit <= QLatin1Char('9') ? digit.digitValue() : 0;
}

bool isEscapedDollar(const QString &replace, qsizetype i)
{
    return replace[i] == QLatin1Char('$') && i + 1 < replace.size() && replace[i + 1] == QLatin1Char('$');
}

// Why REPLACE cannot go with the expression: a group it names that the expression lacks.
QString groupReferenceError(const QString &replace, const QRegularExpression &expression)
{
    for (qsizetype i = 0; i < replace.size(); ++i) {
        // A "$$" pair is skipped whole, so in "$$1" the 1 is plain text and no group 1 is needed.
        if (isEscapedDollar(replace, i)) {
            ++i;
        } else if (const int group = groupAt(replace, i); group > expression.captureCount()) {
            return QStringLiteral("$%1 没有对应的分组（表达式只有 %2 个分组）")
                .arg(group)
                .arg(expression.captureCount());
        }
    }
    return QString();
}

// A rule of FIND and REPLACE, or why it is none; an expression's FIND keeps its slashes.
std::variant<ReplaceRule, QString> makeRule(const QString &find, const QString &replace, bool expressionRule,
                                            int lineNumber)
{
    ReplaceRule rule{lineNumber, find, replace, std::nullopt, QString()};
    // The size test catches an empty FIND from makeReplaceRule, which arrives here as "//".
    if (rule.find.isEmpty() || (expressionRule && rule.find.size() <= 2))
        return QStringLiteral("查找的内容是空的");
    if (!expressionRule)
        return rule;
    QRegularExpression expression(rule.find.sliced(1, rule.find.size() - 2),
                                  QRegularExpression::UseUnicodePropertiesOption);
    // An error at offset 3 of the pattern is reported as character 5 of FIND: one for the slash,
    // one to count from 1.
    if (!expression.isValid()) {
        return QStringLiteral("正则表达式有误：%1（第 %2 个字符）")
            .arg(expression.errorString())
            .arg(expression.patternErrorOffset() + 2); // counted in FIND, after its slash
    }
    if (const QString error = groupReferenceError(rule.replace, expression); !error.isEmpty())
        return error;
    // optimize compiles the pattern now instead of at the first match.
    expression.optimize();
    rule.expression = expression;
    return rule;
}

std::variant<ReplaceRule, QString> parseRule(const QString &line, int lineNumber)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return QStringLiteral("没有制表符：查找和替换之间要用一个 Tab 分开");
    // Only the first tab splits: in "a<TAB>b<TAB>c" FIND is "a" and REPLACE is "b<TAB>c".
    return makeRule(line.first(tab), line.sliced(tab + 1), isExpression(line.first(tab)), lineNumber);
}

void appendReplacement(QString &out, const QString &replace, const QRegularExpressionMatch &match)
{
    // Walks REPLACE once. "$$" gives one dollar and "$1"…"$9" give the group's text; both pairs
    // skip their second character. Any other character is copied as it is.
    for (qsizetype i = 0; i < replace.size(); ++i) {
        if (isEscapedDollar(replace, i)) {
            out += QLatin1Char('$');
            ++i;
        } else if (const int group = groupAt(replace, i)) {
            out += match.capturedView(group);
            ++i;
        } else {
            out += replace[i];
        }
    }
}

// The line with every match of a plain rule replaced; nothing when it has none.
std::optional<QString> replacePlain(const ReplaceRule &rule, QStringView line, qsizetype &count)
{
    qsizetype found = line.indexOf(rule.find);
    if (found < 0)
        return std::nullopt;
    QString out;
    qsizetype last = 0;
    // The search resumes after each match, so matches never overlap: FIND "aa" in "aaa" is
    // replaced once and the last "a" stays.
    for (; found >= 0; found = line.indexOf(rule.find, last)) {
        out += line.sliced(last, found - last);
        out += rule.replace;
        last = found + rule.find.size();
        ++count;
    }
    out += line.sliced(last);
    return out;
}

// An expression that gives up on a line (an invalid match: the engine's match limit) leaves
// the whole line as it was and sets gaveUp.
std::optional<QString> replaceExpression(const ReplaceRule &rule, QStringView line, qsizetype &count, bool &gaveUp)
{
    QRegularExpressionMatchIterator matches = rule.expression->globalMatch(line);
    QString out;
    qsizetype last = 0;
    qsizetype found = 0;
    bool emptyAtEnd = false;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += line.sliced(last, match.capturedStart() - last);
        appendReplacement(out, rule.replace, match);
        last = match.capturedEnd();
        emptyAtEnd = match.capturedLength() == 0 && last == line.size();
        ++found;
    }
    // After an empty match at the end, the iterator's next try starts past the line, which
    // makes it invalid too; that is no failure.
    if (!matches.isValid() && !emptyAtEnd) {
        gaveUp = true;
        return std::nullopt;
    }
    if (found == 0)
        return std::nullopt;
    // count grows only once the line is known to succeed, so a line given up on adds no matches.
    count += found;
    out += line.sliced(last);
    return out;
}

std::optional<QString> replaced(const ReplaceRule &rule, QStringView line, qsizetype &count, bool &gaveUp)
{
    return rule.expression ? replaceExpression(rule, line, count, gaveUp) : replacePlain(rule, line, count);
}

} // namespace

std::variant<QList<ReplaceRule>, ReplaceRuleError> parseReplaceRules(const QString &text, const QString &source)
{
    QList<ReplaceRule> rules;
    // Splitting on LF and then chopping a trailing CR reads both LF and CRLF texts.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The # test runs on the untrimmed line, so a "#" after leading spaces is parsed as a
        // rule.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Numbering counts skipped lines too, so it matches the line in the text.
        const int lineNumber = int(i + 1);
        std::variant<ReplaceRule, QString> rule = parseRule(line, lineNumber);
        // Parsing stops at the first bad line, and no rules come back with the error.
        if (const QString *reason = std::get_if<QString>(&rule))
            return ReplaceRuleError{lineNumber, *reason};
        rules.append(std::get<ReplaceRule>(std::move(rule)));
        rules.last().source = source;
    }
    return rules;
}

QString applyReplaceRule(const ReplaceRule &rule, const QString &line, qsizetype &count)
{
    bool gaveUp = false;
    // gaveUp is dropped here, and such a line comes back unchanged.
    return replaced(rule, line, count, gaveUp).value_or(line);
}

QList<qsizetype> applyReplaceRules(const QList<ReplaceRule> &rules, TextLines &lines, const std::stop_token &stop,
                                   QList<ReplaceRuleFailure> *failures)
{
    QList<qsizetype> counts(rules.size(), 0);
    // Each rule runs over every line before the next rule starts, so a later rule sees what
    // earlier ones wrote.
    for (qsizetype r = 0; r < rules.size(); ++r) {
        ReplaceRuleFailure failure{r, 0, 0};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i % 4096 == 0 && stop.stop_requested())
                return counts;
            bool gaveUp = false;
            if (const std::optional<QString> line = replaced(rules[r], lines[i], counts[r], gaveUp))
                lines.replace(i, *line);
            // The post-increment tests the old count, so only the first line given up on sets
            // firstLine.
            if (gaveUp && failure.lineCount++ == 0)
                failure.firstLine = i;
        }
        if (failures && failure.lineCount > 0)
            failures->append(failure);
    }
    return counts;
}

QString replaceRuleFailureText(const QList<ReplaceRule> &rules, const ReplaceRuleFailure &failure)
{
    const ReplaceRule &rule = rules[failure.rule];
    // Without a source, the rule is named by its FIND instead of by a file and line.
    const QString where = rule.source.isEmpty()
        ? QStringLiteral("替换规则 %1").arg(rule.find)
        : QStringLiteral("%1 第 %2 行的替换规则").arg(rule.source).arg(rule.lineNumber);
    QString text = QStringLiteral("错误：%1超出了正则表达式的匹配上限，文本第 %2 行没有替换")
                       .arg(where)
                       .arg(failure.firstLine + 1);
    if (failure.lineCount > 1)
        text += QStringLiteral("（共 %1 行如此）").arg(failure.lineCount);
    return text;
}

std::variant<ReplaceRule, QString> makeReplaceRule(const QString &find, const QString &replace, bool expression)
{
    // Such a rule could not be written to a rules file.
    if (find.contains(QLatin1Char('\t')) || find.contains(QLatin1Char('\n')))
        return QStringLiteral("查找的内容不能含有制表符或换行");
    // The slashes make makeRule read FIND as a rules text would write it; such rules get line
    // number 0.
    return expression ? makeRule(QLatin1Char('/') + find + QLatin1Char('/'), replace, true, 0)
                      : makeRule(find, replace, false, 0);
}

// An expression's find already holds its slashes, so this line parses back to the same rule.
QString replaceRuleText(const ReplaceRule &rule) { return rule.find + QLatin1Char('\t') + rule.replace; }

QList<RuleMatch> findRuleMatches(const ReplaceRule &rule, QStringView line)
{
    QList<RuleMatch> found;
    if (rule.expression) {
        QRegularExpressionMatchIterator matches = rule.expression->globalMatch(line);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (match.capturedLength() > 0)
                found.append({match.capturedStart(), match.capturedLength()});
        }
        return found;
    }
    for (qsizetype at = line.indexOf(rule.find); at >= 0; at = line.indexOf(rule.find, at + rule.find.size()))
        found.append({at, rule.find.size()});
    return found;
}

std::optional<QString> replaceMatchAt(const ReplaceRule &rule, QStringView line, const RuleMatch &match)
{
    QString replacement;
    if (rule.expression) {
        // The expression is matched again, anchored at the stored start; a different length means
        // the line changed since the match was found, and nothing is replaced.
        const QRegularExpressionMatch found = rule.expression->match(line, match.start, QRegularExpression::NormalMatch,
                                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!found.hasMatch() || found.capturedLength() != match.length)
            return std::nullopt;
        appendReplacement(replacement, rule.replace, found);
    } else {
        // std::min keeps sliced in range for a start past the line's end; any mismatch then
        // answers nothing.
        if (line.sliced(std::min(match.start, line.size())).left(match.length) != rule.find)
            return std::nullopt;
        replacement = rule.replace;
    }
    QString out;
    out += line.first(match.start);
    out += replacement;
    out += line.sliced(match.start + match.length);
    return out;
}
