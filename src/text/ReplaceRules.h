#pragma once

// Replacement rules: what a reader fixes throughout a book that the advertisement rules cannot
// (a misspelt name, a date format, a signature in an unforeseen form).
//
// A rules text holds one rule a line, FIND<TAB>REPLACE. FIND between slashes (/…/) is a
// regular expression (PCRE2, Unicode) whose groups REPLACE names as $1…$9, with $$ for a
// dollar; any other FIND is plain text matched literally and its REPLACE is taken as it
// stands. An empty REPLACE deletes. Blank lines and lines starting with # are skipped.

#include "text/TextLines.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>
#include <variant>

struct ReplaceRule {
    int lineNumber = 0; // the rule's line in its text, 1-based
    QString find;       // as written, slashes included for an expression
    QString replace;
    std::optional<QRegularExpression> expression; // absent for plain text
    QString source;                               // the name of the file the rule came from, if any
};

// Lines on which a rule's expression gave up before deciding (the expression engine's match
// limit): they are left as they were.
struct ReplaceRuleFailure {
    qsizetype rule = 0;      // index in the rules
    qsizetype firstLine = 0; // index of the first such line
    qsizetype lineCount = 0;
};

struct ReplaceRuleError {
    int lineNumber = 0;
    QString reason;
};

// The rules of a text, or the first line that is no valid rule; source names the text's file.
std::variant<QList<ReplaceRule>, ReplaceRuleError> parseReplaceRules(const QString &text,
                                                                     const QString &source = QString());

// Replaces every match of the rule in line; adds the number of matches to count. A line the
// expression gives up on stays as it was.
QString applyReplaceRule(const ReplaceRule &rule, const QString &line, qsizetype &count);

// Runs every rule, in order, over every line; answers how many replacements each rule made.
// Stops early, leaving the lines partly done, when a stop is requested. failures, when given,
// receives the rules that gave up on some line.
QList<qsizetype> applyReplaceRules(const QList<ReplaceRule> &rules, TextLines &lines, const std::stop_token &stop = {},
                                   QList<ReplaceRuleFailure> *failures = nullptr);

// The error message of a failure: the rule's file and line, and the text's line (1-based).
QString replaceRuleFailureText(const QList<ReplaceRule> &rules, const ReplaceRuleFailure &failure);

// A rule made from the panel's fields: FIND as typed, an expression without its slashes when
// expression is set; or why it is no valid rule.
std::variant<ReplaceRule, QString> makeReplaceRule(const QString &find, const QString &replace, bool expression);

// The rule as a line of a rules text.
QString replaceRuleText(const ReplaceRule &rule);

// Where a rule matches in a line, left to right; an expression's empty matches are left out
// (there is nothing to show of them).
struct RuleMatch {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const RuleMatch &) const = default;
};
QList<RuleMatch> findRuleMatches(const ReplaceRule &rule, QStringView line);

// The line with that one match replaced; nothing when the rule no longer matches there.
std::optional<QString> replaceMatchAt(const ReplaceRule &rule, QStringView line, const RuleMatch &match);
