#include "analysis/RuleSuggestions.h"

#include "analysis/AnalyseJuanZhang.h"
#include "analysis/HeadingAcceptance.h"
#include "analysis/HeadingMatcher.h"
#include "analysis/HeadingWords.h"
#include "analysis/VolumeModes.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// The heading words of chapters in the books users bring: web novels (章), classical novels
// (回), collections (卷, 篇), series (集, 话) and sections (节).
const QStringList chapterWordChoices{QStringLiteral("章"), QStringLiteral("回"), QStringLiteral("节"),
                                     QStringLiteral("卷"), QStringLiteral("集"), QStringLiteral("篇"),
                                     QStringLiteral("话")};

// How many of the best first-round outlines get their volume mode and limits varied.
constexpr int refinedCount = 3;

struct Trial {
    TTXTPram rules;
    KillZhangLimits prune;
    bool operator==(const Trial &) const = default;
};

struct Outcome {
    RuleSuggestion suggestion;
    size_t signature = 0; // where the chapters and volumes start: equal outlines, equal signatures
};

// The number of a chapter's heading line, read by the text rule or else the digit rule.
int headingNumber(const HeadingMatcher &matcher, int line)
{
    if (const std::optional<HeadingCandidate> text = matcher.MatchStrLine(line))
        return chapterNumberValue(text->number);
    if (const std::optional<HeadingCandidate> digits = matcher.MatchNumLine(line))
        return chapterNumberValue(digits->prefix);
    return -1;
}

size_t outlineSignature(const Book &book)
{
    QList<int> starts;
    for (const Volume &volume : book) {
        starts.append(-1 - volume.Page);
        for (const Chapter &chapter : volume.list)
            starts.append(chapter.Page);
    }
    return qHash(starts);
}

Outcome runTrial(const Workspace &workspace, const Trial &trial, const std::stop_token &stop)
{
    Workspace run;
    run.Parm = workspace.Parm;
    run.Parm.TXTPram = trial.rules;
    run.TxtLines = workspace.TxtLines; // implicitly shared: no line is copied
    NullStatusView silent;
    // A suggestion is a rule setting: what the text's learned pattern finds is no outcome of it.
    if (AnalyseJuanZhang(run, silent, trial.prune, stop))
        run.BookJson.clear();
    Outcome outcome{RuleSuggestion{trial.rules, trial.prune, summariseOutline(run), 0}, outlineSignature(run.BookJson)};
    outcome.suggestion.score = scoreOutline(outcome.suggestion.outline);
    return outcome;
}

// The chapter rules of the first round, from the rules in force outwards.
QList<Trial> chapterRuleTrials(const TTXTPram &base, KillZhangLimits prune)
{
    QList<Trial> trials{{base, prune}};
    const QStringList volumeWords = headingWords(base.juan.Jend);
    const QString defaultWords = TZhang().Zend;
    QStringList wordLists{defaultWords};
    wordLists.append(chapterWordChoices);
    for (const QString &words : wordLists) {
        TTXTPram rules = base;
        rules.zhang.Types = ZMode::isStr;
        rules.zhang.Zend = words;
        // A volume word that heads chapters cannot head volumes as well.
        if (volumeWords.contains(words))
            rules.juan.Enadble = NoVolumes;
        trials.append({rules, prune});
    }
    for (ZMode kind : {ZMode::isNum, ZMode::isLine}) {
        TTXTPram rules = base;
        rules.zhang.Types = kind;
        trials.append({rules, prune});
    }
    TTXTPram lenient = base;
    lenient.NumZhangJuan = false;
    trials.append({lenient, prune});
    // 19 fits books that put the volume and the chapter on one heading line.
    TTXTPram longNumbers = base;
    longNumbers.zhang.ItemLength = 19;
    trials.append({longNumbers, prune});
    return trials;
}

// Variations of a good first-round rule: the other volume modes, the numeral check off, and
// chapter line limits that keep short chapters.
QList<Trial> refinements(const Trial &trial)
{
    QList<Trial> trials;
    for (int mode : {NormalVolumes, NoVolumes, VolumesFromChapters, ForcedVolumes}) {
        Trial varied = trial;
        varied.rules.juan.Enadble = mode;
        trials.append(varied);
    }
    Trial lenient = trial;
    lenient.rules.NumZhangJuan = false;
    trials.append(lenient);
    Trial keepShort = trial;
    keepShort.prune.B = std::min(keepShort.prune.B, 1);
    trials.append(keepShort);
    return trials;
}

// Runs the trials not run yet; answers the outcomes in trial order.
QList<Outcome> runNew(const Workspace &workspace, const QList<Trial> &trials, QList<Trial> &done,
                      const std::stop_token &stop)
{
    QList<Outcome> outcomes;
    for (const Trial &trial : trials) {
        if (stop.stop_requested())
            break;
        if (done.contains(trial))
            continue;
        done.append(trial);
        outcomes.append(runTrial(workspace, trial, stop));
    }
    return outcomes;
}

// Best first; among equal scores the earlier trial, which is closer to the rules in force.
void rank(QList<Outcome> &outcomes)
{
    std::stable_sort(outcomes.begin(), outcomes.end(),
                     [](const Outcome &a, const Outcome &b) { return a.suggestion.score > b.suggestion.score; });
}

} // namespace

OutlineSummary summariseOutline(const Workspace &workspace)
{
    OutlineSummary summary;
    const HeadingMatcher matcher(workspace);
    const qsizetype lineCount = workspace.TxtLines.size();
    summary.volumes = int(workspace.BookJson.size());
    int previous = -1;
    qsizetype longest = 0;
    for (const Volume &volume : workspace.BookJson) {
        for (const Chapter &chapter : volume.list) {
            if (summary.chapters++ == 0)
                summary.firstChapter = chapter.item;
            summary.lastChapter = chapter.item;
            longest = std::max<qsizetype>(longest, qsizetype(chapter.next) - chapter.Page);
            const int number = chapter.Page >= 0 && chapter.Page < lineCount ? headingNumber(matcher, chapter.Page)
                                                                             : -1;
            if (number < 0)
                continue;
            ++summary.numbered;
            if (previous >= 0 && number != previous + 1 && number != 1) {
                if (number > previous + 1)
                    ++summary.gaps;
                else
                    ++summary.repeats;
            }
            previous = number;
        }
    }
    summary.largestShare = lineCount > 0 ? std::min(1.0, double(longest) / double(lineCount)) : 0;
    return summary;
}

double scoreOutline(const OutlineSummary &outline)
{
    if (outline.chapters == 0)
        return 0;
    const double chapters = outline.chapters;
    // A handful of chapters is weak evidence; a hundred is strong.
    const double count = chapters / (chapters + 4);
    // Numbers in sequence count for the chapters that carry one; the rest are neutral.
    const int pairs = outline.numbered - 1;
    const double sequence = pairs > 0 ? 1 - double(outline.gaps + outline.repeats) / pairs : 0.5;
    const double numberedPart = outline.numbered / chapters;
    const double order = numberedPart * sequence + (1 - numberedPart) * 0.5;
    // 1 when the chapters are of equal length, 0 when one holds the whole text.
    const double even = outline.chapters > 1 ? (1 - outline.largestShare) / (1 - 1 / chapters) : 0;
    const double balance = std::sqrt(std::clamp(even, 0.0, 1.0));
    // Volumes that hardly hold more than one chapter are chapter headings read twice.
    const double volumes = outline.volumes > 1 && outline.volumes * 2 > outline.chapters ? 0.5 : 1;
    return count * order * balance * volumes;
}

QList<RuleSuggestion> suggestRules(const Workspace &workspace, KillZhangLimits prune, int count,
                                   const std::stop_token &stop)
{
    QList<Trial> done;
    QList<Outcome> outcomes = runNew(workspace, chapterRuleTrials(workspace.Parm.TXTPram, prune), done, stop);
    rank(outcomes);

    QList<Trial> refined;
    QSet<size_t> seen;
    for (const Outcome &outcome : std::as_const(outcomes)) {
        if (refined.size() == refinedCount || outcome.suggestion.score <= 0)
            break;
        if (seen.contains(outcome.signature))
            continue;
        seen.insert(outcome.signature);
        refined.append(refinements({outcome.suggestion.rules, outcome.suggestion.prune}));
    }
    outcomes.append(runNew(workspace, refined, done, stop));
    rank(outcomes);

    QList<RuleSuggestion> best;
    seen.clear();
    for (Outcome &outcome : outcomes) {
        if (best.size() == count || outcome.suggestion.score <= 0)
            break;
        if (seen.contains(outcome.signature))
            continue;
        seen.insert(outcome.signature);
        best.append(std::move(outcome.suggestion));
    }
    return best;
}
