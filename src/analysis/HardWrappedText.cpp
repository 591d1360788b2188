#include "analysis/HardWrappedText.h"

#include "analysis/HeadingMatcher.h"

qsizetype rejoinHardWrappedLines(Workspace &workspace)
{
    const HeadingMatcher matcher(workspace);
    const TTXTPram &rules = workspace.Parm.TXTPram;
    const qsizetype lineCount = workspace.TxtLines.size();
    const auto isHeading = [&](qsizetype index) {
        const int line = int(index);
        // The separator rule names the line above the separator.
        const bool aboveSeparator = rules.zhang.Types == ZMode::isLine && index + 1 < lineCount
            && matcher.MatchEndLine(line + 1).has_value();
        return aboveSeparator || matcher.MatchJuanLine(line) || matcher.MatchStrLine(line)
            || (rules.zhang.Types == ZMode::isNum && matcher.MatchNumLine(line)) || matcher.MatchOtherZhang(line);
    };
    // The matcher reads TxtLines, so they are rejoined on a copy that replaces them at the end.
    TextLines lines = workspace.TxtLines;
    const qsizetype fewer = reflowParagraphs(lines, rules.reflow, isHeading);
    if (fewer > 0)
        workspace.TxtLines = std::move(lines);
    return fewer;
}
