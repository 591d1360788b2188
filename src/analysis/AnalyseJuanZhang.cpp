#include "analysis/AnalyseJuanZhang.h"

#include "analysis/FormatJuanZhang.h"
#include "analysis/HeadingAcceptance.h"
#include "analysis/HeadingMatcher.h"
#include "analysis/VolumeModes.h"

#include "text/TrimTxt.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace {

using RunOnHeadings = QList<HeadingMatcher::RunOnHeading>;

// One pass of a chapter matcher over the non-empty lines; in the first pass of mode 0 the
// volume rule runs beside it, and the text rule's first pass notes headings that run on.
void headingPass(const Workspace &workspace, const HeadingMatcher &matcher, ZMode kind, TArr &chapters, TArr *volumes,
                 StatusView &view, const std::stop_token &stop, RunOnHeadings *runOns = nullptr)
{
    const int lineCount = int(workspace.TxtLines.size());
    for (int i = 0; i < lineCount; ++i) {
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            return;
        view.PoserVialue(i + 1);
        if (matcher.line(i).isEmpty())
            continue;
        if (std::optional<HeadingCandidate> chapter = matcher.matchChapter(kind, i))
            chapters.append(std::move(*chapter));
        else if (runOns) {
            if (std::optional<HeadingMatcher::RunOnHeading> runOn = matcher.matchRunOnLine(i))
                runOns->append(std::move(*runOn));
        }
        if (volumes) {
            if (std::optional<HeadingCandidate> volume = matcher.MatchJuanLine(i))
                volumes->append(std::move(*volume));
        }
    }
}

// The headings of the fixed form that most lines take, in a text the rules find nothing in.
TArr fixedFormPass(const Workspace &workspace, const HeadingMatcher &matcher, StatusView &view,
                   const std::stop_token &stop)
{
    std::array<TArr, HeadingMatcher::fixedFormCount> found;
    const int lineCount = int(workspace.TxtLines.size());
    for (int i = 0; i < lineCount; ++i) {
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            break;
        view.PoserVialue(i + 1);
        if (matcher.line(i).isEmpty())
            continue;
        for (int form = 0; form < HeadingMatcher::fixedFormCount; ++form) {
            if (std::optional<HeadingCandidate> heading = matcher.matchFixedForm(form, i)) {
                found[form].append(std::move(*heading));
                break;
            }
        }
    }
    return *std::max_element(found.begin(), found.end(),
                             [](const TArr &a, const TArr &b) { return a.size() < b.size(); });
}

// A heading whose title runs on into its chapter's text, when its number is the one the
// chapters around it leave out, becomes a chapter: the line is split into the heading and a
// line of text below it. chapters are in line order.
void splitRunOnHeadings(Workspace &workspace, const RunOnHeadings &runOns, TArr &chapters, TArr &volumes)
{
    for (auto runOn = runOns.crbegin(); runOn != runOns.crend(); ++runOn) {
        const int line = runOn->heading.line;
        const int number = chapterNumberValue(runOn->heading.number);
        const auto next = std::lower_bound(chapters.begin(), chapters.end(), line,
                                           [](const HeadingCandidate &c, int l) { return c.line < l; });
        if (number < 1 || next == chapters.begin() || chapterNumberValue(std::prev(next)->number) != number - 1
            || (next != chapters.end() && chapterNumberValue(next->number) != number + 1))
            continue;
        const QStringView text = trimTxtView(workspace.TxtLines[line]);
        const QString heading = text.first(runOn->splitAt).toString();
        const QString body = trimTxtView(text.sliced(runOn->splitAt)).toString();
        workspace.TxtLines.replace(line, heading);
        workspace.TxtLines.insert(line + 1, body);
        for (TArr *list : {&chapters, &volumes}) {
            for (HeadingCandidate &candidate : *list)
                candidate.line += candidate.line > line ? 1 : 0;
        }
        chapters.insert(next, runOn->heading);
    }
}

int smallestLine(const TArr &candidates)
{
    return std::min_element(candidates.begin(), candidates.end(),
                            [](const HeadingCandidate &a, const HeadingCandidate &b) { return a.line < b.line; })
        ->line;
}

// Volume candidates after the chapter passes: in mode 0 a chapter line is no volume line;
// the other modes keep none. Modes 0 and 2 fall back to the volume names on chapter lines.
void settleVolumeCandidates(const HeadingMatcher &matcher, const TTXTPram &rules, bool learned, TArr &chapters,
                            TArr &volumes)
{
    const int mode = rules.juan.Enadble;
    if (mode == NormalVolumes) {
        QSet<int> chapterLines;
        for (const HeadingCandidate &chapter : chapters)
            chapterLines.insert(chapter.line);
        volumes.removeIf([&](const HeadingCandidate &volume) { return chapterLines.contains(volume.line); });
    } else {
        volumes.clear();
    }
    // A learned heading is whole: no volume name is read off it.
    if (volumes.isEmpty() && !learned && (mode == NormalVolumes || mode == VolumesFromChapters))
        JuanFromZhangList(matcher, rules.zhang, chapters, volumes);
}

} // namespace

std::optional<LearnedHeading> AnalyseJuanZhang(Workspace &workspace, StatusView &view,
                                               std::optional<KillZhangLimits> prune, const std::stop_token &stop)
{
    workspace.BookJson.clear();
    const TTXTPram &rules = workspace.Parm.TXTPram;
    const HeadingMatcher matcher(workspace);
    const int lineCount = int(workspace.TxtLines.size());

    view.Max(lineCount);
    view.Text(QStringLiteral("正在分析章"));
    TArr chapters;
    TArr volumes;
    RunOnHeadings runOns;
    const bool textRule = rules.zhang.Types == ZMode::isStr;
    headingPass(workspace, matcher, rules.zhang.Types, chapters,
                rules.juan.Enadble == NormalVolumes ? &volumes : nullptr, view, stop, textRule ? &runOns : nullptr);
    if (!chapters.isEmpty())
        splitRunOnHeadings(workspace, runOns, chapters, volumes);
    // Headings the filter refuses one and all (第壹章 under the numeral check) are no chapters,
    // unless they carry a volume name to be split off: the other forms get their turn.
    if (std::none_of(chapters.cbegin(), chapters.cend(), [&](const HeadingCandidate &chapter) {
            return MakeZhangPram(chapter, false, rules) || matcher.MatchJuanLine(chapter.line);
        }))
        chapters.clear();
    if (chapters.isEmpty() && textRule) {
        view.Text(QStringLiteral("再次分析章(常见格式) "));
        chapters = fixedFormPass(workspace, matcher, view, stop);
    }
    if (chapters.isEmpty() && textRule) {
        view.Text(QStringLiteral("再次分析章(数字开头) "));
        headingPass(workspace, matcher, ZMode::isNum, chapters, nullptr, view, stop);
        if (chapters.isEmpty()) {
            view.Text(QStringLiteral("最后尝试分析章(尾行相同) "));
            headingPass(workspace, matcher, ZMode::isLine, chapters, nullptr, view, stop);
        }
    }
    std::optional<LearnedHeading> learned;
    if (chapters.isEmpty() && !stop.stop_requested()) {
        view.Text(QStringLiteral("正在学习章节标题格式"));
        // Latin titles run longer than Chinese ones.
        learned = learnHeading(workspace.TxtLines, rules.zhang.ItemLength + 2 * rules.zhang.Zlength, stop);
        if (learned) {
            for (int line : std::as_const(learned->lines)) {
                chapters.append(HeadingCandidate{matcher.line(line).toString(), QString(), QString(), QString(), line,
                                                 HeadingKind::Extra});
            }
        }
    }
    view.PBShow(false);
    if (chapters.isEmpty() || stop.stop_requested())
        return std::nullopt;

    settleVolumeCandidates(matcher, rules, learned.has_value(), chapters, volumes);

    if (rules.zhang.IsTop) {
        view.Text(QStringLiteral("正在分析额外章节"));
        const int firstChapterLine = chapters.first().line;
        const int lastChapterLine = chapters.last().line;
        for (int i = 0; i <= firstChapterLine; ++i) {
            if (std::optional<HeadingCandidate> extra = matcher.MatchOtherZhang(i))
                chapters.append(std::move(*extra));
        }
        for (int i = lastChapterLine + 1; i < workspace.TxtLines.size(); ++i) {
            if (std::optional<HeadingCandidate> extra = matcher.matchClosingExtra(i))
                chapters.append(std::move(*extra));
        }
    }
    if (smallestLine(chapters) > 0)
        chapters.append(syntheticHeading(QStringLiteral("前言")));
    if (volumes.isEmpty())
        volumes.append(syntheticHeading(QStringLiteral("无卷")));
    if (smallestLine(volumes) > 0)
        volumes.append(syntheticHeading(QStringLiteral("卷首")));

    TZhangPram acceptedVolumes;
    for (const HeadingCandidate &volume : volumes) {
        if (std::optional<PZhangPram> heading = MakeZhangPram(volume, true, rules))
            acceptedVolumes.append(std::move(*heading));
    }
    TZhangPram acceptedChapters;
    for (const HeadingCandidate &chapter : chapters) {
        if (std::optional<PZhangPram> heading = MakeZhangPram(chapter, false, rules))
            acceptedChapters.append(std::move(*heading));
    }

    Book &book = workspace.BookJson;
    for (qsizetype k = 0; k < acceptedVolumes.size(); ++k) {
        const PZhangPram &volume = acceptedVolumes[k];
        book.append(Volume{headingTitle(volume), volume.Index, int(k), 0, {}});
    }
    // When every volume candidate was refused (a non-numeral volume number on line 0 leaves no
    // 卷首), the chapters still need a holder; the volume step replaces a lone volume anyway.
    if (book.isEmpty())
        book.append(Volume{QStringLiteral("无卷 "), 0, 0, 0, {}});
    QList<Chapter> &raw = book.first().list;
    raw.reserve(acceptedChapters.size());
    for (const PZhangPram &chapter : acceptedChapters)
        raw.append(Chapter{headingTitle(chapter), 0, chapter.Index, 0, 0, 0});

    view.Text(QStringLiteral("正在格式章节列表"));
    FormatJuanZhang(workspace, view, prune);
    return learned;
}
