#pragma once

// One advertisement rule, parsed once so that it can be applied to many lines.
//
// A rule without "*" and "|" deletes the first occurrence of itself (ASCII letters match
// either case). Other rules are patterns: "|" separates an optional left character set, the
// core and an optional right character set ("|SET|CORE", "CORE|SET|"); "*" inside the core
// stands for any stretch, and at the core's ends reaches to the line ends or lets a set
// reach over other characters. A pattern's matched stretch goes wherever it occurs exactly.
// A rule that starts with "re:" is an expression (see AdExpression.h).

#include "adfilter/AdExpression.h"
#include "adfilter/AdParm.h"
#include "adfilter/AsciiNeedle.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

class AdRule {
public:
    explicit AdRule(QStringView rule);

    // False when the rule can match nothing at all (empty, or no core to look for).
    bool isUsable() const { return m_kind != Kind::Never; }

    // On a match answers true, newLine is the line without the match and removed is what the
    // rule reports as removed. On no match neither output is touched and nothing is allocated.
    bool apply(QStringView line, QString &newLine, QString &removed) const;

private:
    enum class Kind {
        Never,
        Plain,
        Pattern,
        Expression
    };

    struct Span {
        qsizetype start; // 0-based, inclusive
        qsizetype end;   // 0-based, inclusive
    };

    bool applyPlain(QStringView line, QString &newLine, QString &removed) const;
    bool applyPattern(QStringView line, QString &newLine, QString &removed) const;
    bool locateCore(QStringView line, Span &span) const;
    void widen(QStringView line, Span &span) const;

    Kind m_kind = Kind::Never;
    std::optional<AdExpression> m_expression;
    QString m_rule; // trimmed
    AsciiNeedle m_ruleNeedle;
    // A rule with inner bars only first tries to remove itself as a literal text.
    bool m_tryLiteral = false;

    bool m_startsWithBar = false;
    bool m_endsWithBar = false;
    QList<AsciiNeedle> m_coreParts;
    bool m_coreStartsWithStar = false;
    bool m_coreEndsWithStar = false;
    bool m_hasLeftSet = false;
    QString m_leftSet;
    bool m_hasRightSet = false;
    QString m_rightSet;
    // The right set may reach over other characters when the piece before it ends with "*".
    bool m_rightSetReachesOver = false;
};

// Applies one rule to one line: OKEY, NewStr and ADstr tell the outcome (NewStr is the line
// itself when nothing matched); Oldstr is the line.
ADParm ApplyRule(const QString &rule, const QString &line);

// The line with every exact, non-overlapping occurrence of what removed, left to right.
QString removeEvery(QStringView line, QStringView what);
