#pragma once

// The expression form of an advertisement rule: a rule that starts with "re:" is a regular
// expression (PCRE syntax, ASCII letters in either case). Wildcard rules cannot bound an ad
// that has no fixed last words, and the forms a site disguises its address in are too many to
// list one by one; an expression says both generically.
//
// The expression sees the line with full-width letters, digits and punctuation as their ASCII
// forms and the ideographic space as a blank (the same length, so what it matches is cut from
// the line as written): "ｗｗｗ．ｘ．ｃｏｍ" is seen as "www.x.com", "，" as ",", "（" as "(".
// Write such characters in their ASCII form.
//
// Named parts an expression can call:
//   (?&addr)  a web address in any of its disguises: "www.x.com", "https://m.x.net/b/1.html",
//             "w w w . x . c o m", "x。com", "x点com" (full-width forms as above)
//   (?&start) the start of a clause: the line start, or after punctuation, a bracket or a
//             blank (a site name before a banner is taken only from there, never from the
//             end of the story's sentence)
//   (?&rest)  the rest of the ad's own sentence, up to and including its closing punctuation,
//             never past it: a bounded "to the end"
// Every match is removed, left to right.

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>

class AdExpression {
public:
    // The expression of a rule that starts with "re:", or nothing for any other rule. An
    // expression that does not compile gives an expression that matches nothing.
    static std::optional<AdExpression> fromRule(QStringView rule);

    bool isValid() const { return m_expression.isValid(); }

    // Whether the expression matches somewhere in the text.
    bool matchesIn(QStringView text) const;

    // As AdRule::apply: removed lists the removed stretches, one per line.
    bool apply(QStringView line, QString &newLine, QString &removed) const;

private:
    explicit AdExpression(QStringView pattern);

    QRegularExpression m_expression;
};
