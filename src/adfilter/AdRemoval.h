#pragma once

// Load-time advertisement removal: the user's general rules plus the online list's rules for
// the sites whose marker the book contains.

#include "adfilter/AdParm.h"
#include "core/StatusView.h"
#include "core/UserMessage.h"
#include "core/Workspace.h"
#include "text/TextLines.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <stop_token>

// The rules of a rule text, one per line: trimmed, empty lines left out, repeats kept. A line
// of nothing but white space (ideographic spaces, no-break spaces, ...) is no rule: it would
// strip every indent and gap of the book. Such lines are left out too and, when blankLines is
// given, their 1-based numbers go there.
QStringList adRuleLines(const QString &text, QList<qsizetype> *blankLines = nullptr);

// The note for the rule lines adRuleLines left out as blank.
QString blankRuleLinesMessage(const QList<qsizetype> &blankLines);

// Appends the rules of every online entry whose keyID occurs in the book's text (ASCII letters
// of the book lower-cased; an upper-case marker therefore never matches). A keyID may name
// alternatives separated by "|": the entry applies when any of them occurs. A rule already in
// the list, in any letter case, is not added again.
void appendOnlineAdRules(QStringList &rules, const QJsonObject &adList, const TextLines &lines);

// Cleans TxtLines when AutoDelAd is on, the book has at least 5 lines and the online list is
// present. Answers "已经处理广告：N 条" with an OK button for N changed lines, or an empty
// message when nothing changed or the removal did not run; changes, when given, receives the
// changed lines, so that a reader can see what went. With MobiBug on, the diagnostic report
// goes to the overlay's memo.
UserMessage RemoveAds(Workspace &workspace, StatusView &overlay, TADParm *changes = nullptr,
                      const std::stop_token &stop = {});
