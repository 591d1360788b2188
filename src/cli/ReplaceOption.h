#pragma once

// The --replace option of clean, toc and convert: a file of replacement rules, read and
// checked whole before anything is written.

#include "cli/CliArgs.h"
#include "cli/CommandSyntax.h"
#include "text/ReplaceRules.h"

#include <optional>

OptionSpec replaceOptionSpec();
std::pair<QString, QString> replaceRulesSection();

// The rules of the file --replace names (none without the option); nullopt after a message
// naming the file, and the line and reason when a line is no valid rule.
std::optional<QList<ReplaceRule>> replaceOption(const CliArgs &args, const QString &ansiCodePage);

// One line per rule with the replacements it made; empty without rules.
QString replacementReport(const QList<ReplaceRule> &rules, const QList<qsizetype> &counts);
