// The advertisement rules: a rule list (one rule a line) and a text, separated by a NUL.

#include "FuzzInput.h"
#include "adfilter/AdCleaner.h"
#include "text/TextDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QList<AdRule> rules = compileAdRules(splitLines(decodeText(input.firstPart(), LoadMode::UTF8)));
    for (const QString &line : splitLines(decodeText(input.secondPart(), LoadMode::UTF8))) {
        const ADParm cleaned = CleanLine(rules, line);
        // A rule only deletes: the cleaned line is never longer than the line.
        if (cleaned.OKEY && cleaned.NewStr.size() > line.size())
            __builtin_trap();
    }
    return 0;
}
