#pragma once

// Rule suggestions on the terminal: the ranked list of toc --suggest, and the hint that ends
// the message of a text in which the rules found no chapter.

#include "analysis/RuleSuggestions.h"
#include "jobs/ImportJob.h"

#include <QList>
#include <QString>

// The rules and chapter line limits a command started from, before its rule options: the
// options of a suggestion are what turns these into the suggested ones.
struct RuleStart {
    TTXTPram rules;
    KillZhangLimits prune;
};

// One entry per suggestion, best first: its options, then its outline.
QString suggestionListing(const QList<RuleSuggestion> &suggestions, const RuleStart &start);

// The line that says the chapters follow a pattern learned from the text, and how to choose
// a rule instead; empty when the rules found the chapters.
QString learnedHeadingNote(const LoadOutcome &outcome);

// Whether the text loaded but the analysis found no chapter in it.
bool foundNoChapters(const LoadOutcome &outcome);

// The final message of a load that made no book as the terminal shows it; when the analysis
// found no chapter, followed by the best suggestion for the loaded lines other than the rules
// in force, as the options that change those rules into it.
QString failureMessage(const LoadOutcome &outcome, const Workspace &workspace, KillZhangLimits prune);
