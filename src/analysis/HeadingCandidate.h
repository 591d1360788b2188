#pragma once

// A line that a heading rule recognised, split into the parts its title is made of.

#include <QList>
#include <QString>

enum class HeadingKind : char {
    Text = '1',      // prefix, number and heading word (chapters and volumes)
    Digits = '2',    // leading digits
    Separator = '3', // the line above a separator line
    Extra = '4',     // an extra chapter word, or a synthetic entry
};

struct HeadingCandidate {
    QString prefix; // the rule's prefix; the leading digits; the whole line for separator and extra headings
    QString number; // between prefix and heading word
    QString word;   // the heading word
    QString rest;   // title text after the heading word
    int line = 0;   // index into TxtLines
    HeadingKind kind = HeadingKind::Text;
    bool operator==(const HeadingCandidate &) const = default;
};

using TArr = QList<HeadingCandidate>;

// A synthetic entry (前言, 无卷, 卷首) whose heading is line 0.
inline HeadingCandidate syntheticHeading(const QString &title)
{
    return HeadingCandidate{title, QString(), QString(), QString(), 0, HeadingKind::Extra};
}
