#pragma once

// What the rule panel offers of the rule suggestions, and how an offer reads in its list.

#include "analysis/RuleSuggestions.h"

#include <QList>
#include <QString>

#include <stop_token>

// The suggestions whose outline scores better than the workspace's current book, best first,
// at most count. Only settings the panel and the settings in force can take are offered:
// suggestions with other chapter line limits than prune are left out.
QList<RuleSuggestion> offeredSuggestions(const Workspace &workspace, KillZhangLimits prune, int count,
                                         const std::stop_token &stop = {});

// What a suggestion changes in the rules in force, in the panel's words ("分章 第？？？集 · 不分卷").
QString suggestionCaption(const TTXTPram &suggested, const TTXTPram &inForce);

// The outline a suggestion gives ("120 章 · 3 卷").
QString suggestionOutcome(const OutlineSummary &outline);
