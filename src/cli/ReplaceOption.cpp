/*
 * Handles --replace: the option spec and help section describe the rules file, replaceOption reads
 * and parses it, and replacementReport tells how often each rule applied. Every failure is printed
 * to standard error and answered as nothing, so the caller can stop before writing anything.
 */
#include "cli/ReplaceOption.h"

#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Console.h"
#include "text/TextDecoder.h"

#include <QFile>

OptionSpec replaceOptionSpec()
{
    return {QStringLiteral("replace"), Cli::tr("RULES"),
            Cli::tr("Replaces text with the rules of the file RULES after the advertisement removal and before the "
                    "chapters are found; see Replacement rules below."),
            ValueKind::File};
}

std::pair<QString, QString> replaceRulesSection()
{
    return {
        Cli::tr("Replacement rules:"),
        Cli::tr(
            "A text with one rule per line, FIND, a tab, then REPLACE (UTF-8, UTF-16 with a byte-order mark or "
            "the ANSI code page). Empty lines and lines starting with # are skipped. FIND between slashes is a regular "
            "expression (Perl syntax, Unicode) and $1 to $9 in REPLACE stand for its groups, $$ for a dollar; "
            "any other FIND is plain text, matched as written, and REPLACE is taken as it stands. An empty "
            "REPLACE deletes. Rules apply in order to every line; a line that is no rule stops the command "
            "before anything is written.\n"
            "Example:\n"
            "  萧焱\t萧炎\n"
            "  /(\\d{4})-(\\d{2})-(\\d{2})/\t$1年$2月$3日\n"
            "  /本站网址.*$/\t")};
}

std::optional<QList<ReplaceRule>> replaceOption(const CliArgs &args, const QString &ansiCodePage)
{
    const std::optional<QString> path = args.value(QStringLiteral("replace"));
    // Without the option there are no rules, which is not a failure.
    if (!path)
        return QList<ReplaceRule>();
    // unreadableReason is asked first; the open below can still fail and then reports Qt's own
    // error text.
    if (const QString reason = unreadableReason(*path); !reason.isEmpty()) {
        printErr(Cli::tr("cannot read %1: %2").arg(*path, reason) + QLatin1Char('\n'));
        return std::nullopt;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        printErr(Cli::tr("cannot read %1: %2").arg(*path, file.errorString()) + QLatin1Char('\n'));
        return std::nullopt;
    }
    // The file's bytes go through decodeByMark with the ANSI code page before parsing; the path
    // goes along too.
    auto parsed = parseReplaceRules(decodeByMark(file.readAll(), ansiCodePage), *path);
    if (const ReplaceRuleError *error = std::get_if<ReplaceRuleError>(&parsed)) {
        // Printed as path:line: reason, so the faulty line of the rules file can be found.
        printErr(QStringLiteral("%1:%2: %3\n").arg(*path).arg(error->lineNumber).arg(error->reason));
        return std::nullopt;
    }
    return std::get<QList<ReplaceRule>>(std::move(parsed));
}

QString replacementReport(const QList<ReplaceRule> &rules, const QList<qsizetype> &counts)
{
    QString text;
    // Stops at the shorter list, so a rule without a count is left out rather than read past the
    // end of counts.
    for (qsizetype i = 0; i < rules.size() && i < counts.size(); ++i) {
        text += Cli::tr("replaced %1 times by the rule of line %2: %3 → %4")
                    .arg(counts[i])
                    .arg(rules[i].lineNumber)
                    .arg(rules[i].find, rules[i].replace)
            + QLatin1Char('\n');
    }
    return text;
}
