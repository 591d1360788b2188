#pragma once

// Rule suggestions: when the rules in force find no chapter, or an outline that looks wrong,
// the analysis is run again under the rule settings users commonly need and the outlines are
// compared, so the rule panel and the command line can offer the best few settings.

#include "core/Settings.h"
#include "core/Vars.h"
#include "core/Workspace.h"

#include <QList>
#include <QString>

#include <stop_token>

// An outline in figures.
struct OutlineSummary {
    int volumes = 0;
    int chapters = 0;
    QString firstChapter; // titles
    QString lastChapter;
    int numbered = 0; // chapters whose heading carries a number
    int gaps = 0;     // numbers that skip ahead (第3回 after 第1回)
    int repeats = 0;  // numbers that repeat or go back, except a restart at 1
    // The part of the text's lines that its longest chapter holds, 0 … 1.
    double largestShare = 0;
};

struct RuleSuggestion {
    TTXTPram rules;
    KillZhangLimits prune; // the chapter line limits the outline was made with
    OutlineSummary outline;
    double score = 0; // 0 … 1, higher is better
};

// The summary of the workspace's current book; numbers are read from the heading lines under
// the workspace's rules.
OutlineSummary summariseOutline(const Workspace &workspace);

// How much an outline looks like a book's real chapters: many chapters, numbers in sequence,
// no chapter holding most of the text. 0 for an outline without chapters.
double scoreOutline(const OutlineSummary &outline);

// Runs the analysis on the workspace's lines under the workspace's rules and under common
// variations of them (chapter words, the digit and separator rules, volume modes, the numeral
// check, the number length, the chapter line limits), and answers up to count settings that
// give different outlines, best first. The lines are shared with every run, never reloaded;
// the workspace is not changed. A stop request ends the work early with an incomplete answer.
QList<RuleSuggestion> suggestRules(const Workspace &workspace, KillZhangLimits prune, int count = 3,
                                   const std::stop_token &stop = {});
