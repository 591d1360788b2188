#include "cli/RuleSuggestionText.h"

#include "cli/RuleOptions.h"
#include "core/StatusView.h"

namespace {

QString optionText(const RuleSuggestion &suggestion, const RuleStart &start)
{
    const QStringList words = ruleOptionArguments(suggestion.rules, suggestion.prune, start.rules, start.prune);
    return words.isEmpty() ? QStringLiteral("(the rules as given)") : words.join(QLatin1Char(' '));
}

QString numbersText(const OutlineSummary &outline)
{
    if (outline.numbered < 2)
        return QStringLiteral("no chapter numbers to follow");
    if (outline.gaps == 0 && outline.repeats == 0)
        return QStringLiteral("numbers in sequence");
    return QStringLiteral("%1 gaps and %2 repeats in the numbers").arg(outline.gaps).arg(outline.repeats);
}

QString outlineText(const OutlineSummary &outline)
{
    return QStringLiteral("%1 chapters in %2 volumes, %3, the longest chapter %4% of the text")
        .arg(QString::number(outline.chapters), QString::number(outline.volumes), numbersText(outline),
             QString::number(qRound(outline.largestShare * 100)));
}

} // namespace

QString suggestionListing(const QList<RuleSuggestion> &suggestions, const RuleStart &start)
{
    QString text;
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        const RuleSuggestion &suggestion = suggestions[i];
        const OutlineSummary &outline = suggestion.outline;
        text += QStringLiteral("%1. %2\n   %3; score %4\n   %5 … %6\n")
                    .arg(QString::number(i + 1), optionText(suggestion, start), outlineText(outline),
                         QString::number(suggestion.score, 'f', 2), outline.firstChapter.trimmed(),
                         outline.lastChapter.trimmed());
    }
    return text;
}

bool foundNoChapters(const LoadOutcome &outcome)
{
    return !outcome.parsed && outcome.message.startsWith(QStringLiteral("分析卷章失败"));
}

QString failureMessage(const LoadOutcome &outcome, const Workspace &workspace, KillZhangLimits prune,
                       const RuleStart &start)
{
    const QString message = shownMessage(outcome.message);
    if (!foundNoChapters(outcome))
        return message;
    const QList<RuleSuggestion> best = suggestRules(workspace, prune, 1);
    if (best.isEmpty())
        return message;
    const OutlineSummary &outline = best.first().outline;
    return QStringLiteral("%1; try %2 (%3 chapters in %4 volumes)")
        .arg(message, optionText(best.first(), start), QString::number(outline.chapters),
             QString::number(outline.volumes));
}
