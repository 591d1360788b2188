// Replacement rule files: the rules parsed from the first part, run over the lines of the
// second, with the failures of expressions that give up turned into their messages.

#include "FuzzInput.h"
#include "text/ReplaceRules.h"
#include "text/TextDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const auto parsed = parseReplaceRules(QString::fromUtf8(input.firstPart()), QStringLiteral("rules.txt"));
    const auto *rules = std::get_if<QList<ReplaceRule>>(&parsed);
    if (!rules)
        return 0;
    TextLines lines;
    for (const QString &line : splitLines(QString::fromUtf8(input.secondPart())))
        lines.append(line);
    QList<ReplaceRuleFailure> failures;
    applyReplaceRules(*rules, lines, {}, &failures);
    for (const ReplaceRuleFailure &failure : failures)
        replaceRuleFailureText(*rules, failure);
    for (const ReplaceRule &rule : *rules) {
        for (const QStringView line : lines) {
            for (const RuleMatch &match : findRuleMatches(rule, line))
                replaceMatchAt(rule, line, match);
        }
    }
    return 0;
}
