/*
 * Formats rule suggestions and load failures for the terminal. Each suggestion is described as the
 * options that turn a starting rule set into it, through ruleOptionArguments, with a one-line
 * summary of the chapters and volumes it finds. failureMessage runs suggestRules itself when the
 * analysis found no chapter and appends the first suggestion that changes the rules in force.
 */
#include "cli/RuleSuggestionText.h"

#include "cli/RuleOptions.h"
#include "cli/CliText.h"
#include "core/StatusView.h"

namespace {

QString optionText(const RuleSuggestion &suggestion, const RuleStart &start)
{
    const QStringList words = ruleOptionArguments(suggestion.rules, suggestion.prune, start.rules, start.prune);
    // No option differs when the suggestion equals the start rules, so a fixed phrase is shown
    // instead of an empty list.
    return words.isEmpty() ? QStringLiteral("(the rules as given)") : words.join(QLatin1Char(' '));
}

QString counted(int count, QLatin1StringView one, QLatin1StringView many)
{
    // Only a count of exactly 1 takes the singular: 0 chapters, 1 chapter, 2 chapters.
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString chaptersText(const OutlineSummary &outline)
{
    return counted(outline.chapters, QLatin1StringView("chapter"), QLatin1StringView("chapters"))
        + QLatin1String(" in ") + counted(outline.volumes, QLatin1StringView("volume"), QLatin1StringView("volumes"));
}

QString numbersText(const OutlineSummary &outline)
{
    // With fewer than two numbered chapters there is no sequence to check for gaps or repeats.
    if (outline.numbered < 2)
        return QStringLiteral("no chapter numbers to follow");
    if (outline.gaps == 0 && outline.repeats == 0)
        return QStringLiteral("numbers in sequence");
    return counted(outline.gaps, QLatin1StringView("gap"), QLatin1StringView("gaps")) + QLatin1String(" and ")
        + counted(outline.repeats, QLatin1StringView("repeat"), QLatin1StringView("repeats"))
        + QLatin1String(" in the numbers");
}

QString outlineText(const OutlineSummary &outline)
{
    // largestShare is a fraction of the text, rounded as a percentage: 0.237 prints as 24%.
    return QStringLiteral("%1, %2, the longest chapter %3% of the text")
        .arg(chaptersText(outline), numbersText(outline), QString::number(qRound(outline.largestShare * 100)));
}

} // namespace

QString suggestionListing(const QList<RuleSuggestion> &suggestions, const RuleStart &start)
{
    QString text;
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        const RuleSuggestion &suggestion = suggestions[i];
        const OutlineSummary &outline = suggestion.outline;
        // Entries are numbered from 1, each on three lines: the options, then the outline with the
        // score to two decimals, then the first and last chapter titles trimmed.
        text += QStringLiteral("%1. %2\n   %3; score %4\n   %5 … %6\n")
                    .arg(QString::number(i + 1), optionText(suggestion, start), outlineText(outline),
                         QString::number(suggestion.score, 'f', 2), outline.firstChapter.trimmed(),
                         outline.lastChapter.trimmed());
    }
    return text;
}

QString learnedHeadingNote(const LoadOutcome &outcome)
{
    if (outcome.learnedHeading.isEmpty())
        return QString();
    return Cli::tr("no chapter rule matched: chapters split at the heading pattern \"%1\" learned from the text; "
                   "to split otherwise give a rule (--chapter-prefix, --chapter-words, --chapter-rule), "
                   "toc --suggest lists some\n")
        .arg(outcome.learnedHeading);
}

bool foundNoChapters(const LoadOutcome &outcome)
{
    // Recognised by the prefix of the analysis failure message, and only when nothing was parsed.
    return !outcome.parsed && outcome.message.text.startsWith(QStringLiteral("分析卷章失败"));
}

QString failureMessage(const LoadOutcome &outcome, const Workspace &workspace, KillZhangLimits prune)
{
    const QString message = outcome.message.text;
    if (!foundNoChapters(outcome))
        return message;
    // Said as changes to the settings in force, which just failed: a suggestion that changes
    // nothing of them is no hint.
    const RuleStart inForce{workspace.Parm.TXTPram, prune};
    // Suggestions are taken in the order suggestRules answers them; the first whose options are
    // not empty is appended with its chapter and volume counts, and when none changes anything the
    // message stands alone.
    for (const RuleSuggestion &suggestion : suggestRules(workspace, prune)) {
        if (ruleOptionArguments(suggestion.rules, suggestion.prune, inForce.rules, inForce.prune).isEmpty())
            continue;
        return QStringLiteral("%1; try %2 (%3)")
            .arg(message, optionText(suggestion, inForce), chaptersText(suggestion.outline));
    }
    return message;
}
