#pragma once

// The rule panel on the command line: the volume and chapter rule options and the switches
// for the rule settings of the settings file, shared by every command that analyses a text.

#include "cli/CliArgs.h"
#include "cli/CommandSyntax.h"
#include "core/Settings.h"
#include "core/Vars.h"

#include <QString>
#include <optional>

// The rule options with their help, to append to a command's own options.
QList<OptionSpec> ruleOptionSpecs();

// Settings that an option overrides for one run without touching the settings file.
struct RuleOverrides {
    std::optional<KillZhangLimits> prune;
};

// Applies the rule options of args, in the order given, onto parm and overrides. Answers a
// message for the first malformed value, or an empty text.
QString applyRuleOptions(const CliArgs &args, MobiParm &parm, RuleOverrides &overrides);

// The options that turn the start rules into rules (and the start chapter line limits into
// prune), as words ready to paste into a shell; values are quoted where a shell needs it.
QStringList ruleOptionArguments(const TTXTPram &rules, const KillZhangLimits &prune, const TTXTPram &start,
                                const KillZhangLimits &startPrune);
