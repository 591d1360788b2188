#pragma once

// Cleaning lines with an ordered list of advertisement rules. Lines are changed in place and
// never inserted or removed, so line numbers held by the book model stay valid.

#include "adfilter/AdParm.h"
#include "adfilter/AdRule.h"
#include "core/StatusView.h"
#include "core/Workspace.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stop_token>

// Parses the rules once; empty rules are left out.
QList<AdRule> compileAdRules(const QStringList &rules);

// Applies every rule in order to the trimmed line. OKEY is false when no rule matched; then
// nothing else is filled in. A changed line also loses its blanks at both ends.
ADParm CleanLine(const QList<AdRule> &rules, QStringView line);
ADParm CleanLine(const QStringList &rules, QStringView line);

// Cleans every line of TxtLines, reporting progress; answers the changed lines. With apply
// the changed lines are replaced by their cleaned text. A requested stop ends the pass early
// (the lines up to there are cleaned).
TADParm CleanLines(Workspace &workspace, const QStringList &rules, StatusView &overlay, bool apply,
                   const std::stop_token &stop = {});

// The diagnostic report of a cleaning: five lines per changed line, LF line ends. Line numbers
// count from firstLineNumber: 0 as TxtLines does, 1 as people do.
QString adReport(const TADParm &changes, qsizetype firstLineNumber = 0);
