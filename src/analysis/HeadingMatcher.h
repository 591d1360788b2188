#pragma once

// Decides whether one line of TxtLines is a chapter or volume heading under the rules of
// Parm, and splits it. The rules are prepared once, so a pass over a long book compiles
// nothing per line; every matcher answers nothing for a line that is empty after TrimTxt.

#include "analysis/HeadingCandidate.h"
#include "core/Workspace.h"
#include "text/TextLines.h"

#include <QStringList>
#include <QStringView>
#include <optional>

class HeadingMatcher {
public:
    // The matcher reads the workspace's lines and rules; it must not outlive the workspace.
    explicit HeadingMatcher(const Workspace &workspace);

    // Text rule (第…章) on a given text.
    std::optional<HeadingCandidate> MatchStrRule(QStringView text, int lineIndex) const;
    std::optional<HeadingCandidate> MatchStrLine(int lineIndex) const;
    // Digit rule (001、标题).
    std::optional<HeadingCandidate> MatchNumLine(int lineIndex) const;
    // Separator rule: a separator line makes the non-empty line above it the heading.
    std::optional<HeadingCandidate> MatchEndLine(int lineIndex) const;
    // Volume rule (第…卷).
    std::optional<HeadingCandidate> MatchJuanLine(int lineIndex) const;
    // A line that starts with one of the extra chapter words (简介, 楔子, …).
    std::optional<HeadingCandidate> MatchOtherZhang(int lineIndex) const;
    // The chapter matcher of a rule kind.
    std::optional<HeadingCandidate> matchChapter(ZMode kind, int lineIndex) const;

    // The trimmed line as every matcher judges it.
    QStringView line(int lineIndex) const;

private:
    struct TextRule {
        QString prefix;
        QStringList words;
        int numberLimit = 0;
        int restLimit = 0;
    };
    static std::optional<HeadingCandidate> matchTextRule(QStringView text, const TextRule &rule, int lineIndex);

    const TextLines &m_lines;
    TextRule m_chapterRule;
    TextRule m_volumeRule;
    QString m_numText;
    int m_numLength;
    int m_numRestLimit;
    QString m_separator;
    QStringList m_extraWords;
};
