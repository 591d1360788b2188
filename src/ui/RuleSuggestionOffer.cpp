/*
 * Narrows the analysis's rule suggestions to those worth offering and turns one into short panel
 * texts. offeredSuggestions scores the outline of the rules in force and walks up to twelve
 * suggestions. It ends at the first one that scores no better, or once count are kept, and keeps
 * only those with the same line limits as prune. suggestionCaption lists each setting that differs
 * from the rules in force, and suggestionOutcome the chapter and volume counts.
 */
#include "ui/RuleSuggestionOffer.h"

namespace {

// suggestRules answers distinct outlines; some of them need line limits the panel cannot set.
constexpr int asked = 12;

// Indexed by the volume mode; value() gives an empty name for a mode outside the list.
const QStringList volumeModeNames{QStringLiteral("正常分卷"), QStringLiteral("不分卷"), QStringLiteral("从章列表分卷"),
                                  QStringLiteral("强制分卷")};

QString chapterRuleText(const TZhang &zhang)
{
    switch (zhang.Types) {
    case ZMode::isNum: return QStringLiteral("分章 数字开头");
    case ZMode::isLine: return QStringLiteral("分章 最后一行相同");
    // Any other chapter mode shows its start text, ？？？ and its end text.
    default: return QStringLiteral("分章 %1？？？%2").arg(zhang.Zone, zhang.Zend);
    }
}

} // namespace

QList<RuleSuggestion> offeredSuggestions(const Workspace &workspace, KillZhangLimits prune, int count,
                                         const std::stop_token &stop)
{
    const double inForce = scoreOutline(summariseOutline(workspace));
    QList<RuleSuggestion> offered;
    for (RuleSuggestion &suggestion : suggestRules(workspace, prune, asked, stop)) {
        // Suggestions come best first, so the first not beating the rules in force ends the walk;
        // one with other limits is skipped without ending it.
        if (offered.size() == count || suggestion.score <= inForce)
            break;
        if (suggestion.prune == prune)
            offered.append(std::move(suggestion));
    }
    return offered;
}

QString suggestionCaption(const TTXTPram &suggested, const TTXTPram &inForce)
{
    const TZhang &zhang = suggested.zhang;
    QStringList changes;
    // The start and end texts count only in string mode, where they make up the rule.
    if (zhang.Types != inForce.zhang.Types
        || (zhang.Types == ZMode::isStr && (zhang.Zone != inForce.zhang.Zone || zhang.Zend != inForce.zhang.Zend)))
        changes.append(chapterRuleText(zhang));
    if (zhang.ItemLength != inForce.zhang.ItemLength)
        changes.append(QStringLiteral("序号字数限制 %1").arg(zhang.ItemLength));
    if (suggested.juan.Enadble != inForce.juan.Enadble)
        changes.append(volumeModeNames.value(suggested.juan.Enadble));
    if (suggested.NumZhangJuan != inForce.NumZhangJuan)
        changes.append(suggested.NumZhangJuan ? QStringLiteral("序号必须是数字") : QStringLiteral("序号不必是数字"));
    return changes.isEmpty() ? QStringLiteral("当前规则") : changes.join(QStringLiteral(" · "));
}

QString suggestionOutcome(const OutlineSummary &outline)
{
    QString text = QStringLiteral("%1 章").arg(outline.chapters);
    if (outline.volumes > 1)
        text += QStringLiteral(" · %1 卷").arg(outline.volumes);
    return text;
}
