#include "analysis/AnalyseJuanZhang.h"

#include "analysis/FormatJuanZhang.h"
#include "analysis/HeadingAcceptance.h"
#include "analysis/HeadingMatcher.h"
#include "analysis/VolumeModes.h"

#include <QSet>
#include <algorithm>

namespace {

void setText(StatusView *view, const QString &text)
{
    if (view)
        view->Text(text);
}

// One pass of a chapter matcher over the non-empty lines; in the first pass of mode 0 the
// volume rule runs beside it.
void headingPass(const Workspace &workspace, const HeadingMatcher &matcher, ZMode kind, TArr &chapters, TArr *volumes,
                 StatusView *view, const std::stop_token &stop)
{
    const int lineCount = int(workspace.TxtLines.size());
    for (int i = 0; i < lineCount; ++i) {
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            return;
        if (view)
            view->PoserVialue(i + 1);
        if (matcher.line(i).isEmpty())
            continue;
        if (std::optional<HeadingCandidate> chapter = matcher.matchChapter(kind, i))
            chapters.append(std::move(*chapter));
        if (volumes) {
            if (std::optional<HeadingCandidate> volume = matcher.MatchJuanLine(i))
                volumes->append(std::move(*volume));
        }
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
void settleVolumeCandidates(const HeadingMatcher &matcher, const TTXTPram &rules, TArr &chapters, TArr &volumes)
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
    if (volumes.isEmpty() && (mode == NormalVolumes || mode == VolumesFromChapters))
        JuanFromZhangList(matcher, rules.zhang, chapters, volumes);
}

} // namespace

void AnalyseJuanZhang(Workspace &workspace, StatusView *view, std::optional<KillZhangLimits> prune,
                      const std::stop_token &stop)
{
    workspace.BookJson.clear();
    const TTXTPram &rules = workspace.Parm.TXTPram;
    const HeadingMatcher matcher(workspace);
    const int lineCount = int(workspace.TxtLines.size());

    if (view)
        view->Max(lineCount);
    setText(view, QStringLiteral("正在分析章"));
    TArr chapters;
    TArr volumes;
    headingPass(workspace, matcher, rules.zhang.Types, chapters,
                rules.juan.Enadble == NormalVolumes ? &volumes : nullptr, view, stop);
    if (chapters.isEmpty() && rules.zhang.Types == ZMode::isStr) {
        setText(view, QStringLiteral("再次分析章(数字开头) "));
        headingPass(workspace, matcher, ZMode::isNum, chapters, nullptr, view, stop);
        if (chapters.isEmpty()) {
            setText(view, QStringLiteral("最后尝试分析章(尾行相同) "));
            headingPass(workspace, matcher, ZMode::isLine, chapters, nullptr, view, stop);
        }
    }
    if (view)
        view->PBShow(false);
    if (chapters.isEmpty() || stop.stop_requested())
        return;

    settleVolumeCandidates(matcher, rules, chapters, volumes);

    if (rules.zhang.IsTop) {
        setText(view, QStringLiteral("正在分析额外章节"));
        const int firstChapterLine = chapters.first().line;
        for (int i = 0; i <= firstChapterLine; ++i) {
            if (std::optional<HeadingCandidate> extra = matcher.MatchOtherZhang(i))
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

    setText(view, QStringLiteral("正在格式章节列表"));
    FormatJuanZhang(workspace, view, prune);
}
