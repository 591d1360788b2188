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
    // A short line that starts with a word closing a book (番外, 后记, 尾声, …).
    std::optional<HeadingCandidate> matchClosingExtra(int lineIndex) const;
    // The text rule on the heading inside a frame: a leading word such as 正文 or VIP卷, and
    // brackets around it (【第一章 标题】, 【第1章】标题, 「第一章」).
    std::optional<HeadingCandidate> matchFramedLine(int lineIndex) const;
    // The chapter matcher of a rule kind; the text rule also reads framed headings.
    std::optional<HeadingCandidate> matchChapter(ZMode kind, int lineIndex) const;
    // A line the text rule would take but for its title's length, which runs on into the
    // chapter's text; splitAt is where the heading ends in the trimmed line.
    struct RunOnHeading {
        HeadingCandidate heading;
        qsizetype splitAt = 0;
    };
    std::optional<RunOnHeading> matchRunOnLine(int lineIndex) const;

    // The forms that headings take in texts whose rules find nothing: 第N话/集/幕/篇, Chapter
    // 12, CHAPTER XII, 一、标题. Each form is judged apart, as a text keeps to one.
    static constexpr int fixedFormCount = 3;
    std::optional<HeadingCandidate> matchFixedForm(int form, int lineIndex) const;

    // The trimmed line as every matcher judges it.
    QStringView line(int lineIndex) const;

private:
    struct TextRule {
        QString prefix;
        QStringList words;
        int numberLimit = 0;
        int restLimit = 0;
    };
    // A framed text must have a blank or the closing bracket after the heading word; a
    // bracket's closing is left out of the title.
    static std::optional<HeadingCandidate> matchTextRule(QStringView text, const TextRule &rule, int lineIndex,
                                                         std::optional<QChar> closing = std::nullopt);
    static std::optional<HeadingCandidate> matchFramed(QStringView text, const TextRule &rule, int lineIndex);

    const TextLines &m_lines;
    TextRule m_chapterRule;
    TextRule m_volumeRule;
    TextRule m_episodeRule; // 第N话/集/幕/篇
    QString m_numText;
    int m_numLength;
    int m_numRestLimit;
    QString m_separator;
    QStringList m_extraWords;
};
