#include "analysis/FormatJuanZhang.h"

#include "analysis/PageOrder.h"
#include "analysis/VolumeModes.h"
#include "core/SettingsVolumes.h"
#include "text/TrimTxt.h"

#include <algorithm>
#include <climits>

namespace {

// Non-empty after the ordinary trim; a line of ideographic spaces counts as text.
bool hasText(QStringView line)
{
    for (QChar c : line) {
        if (c.unicode() > 0x20)
            return true;
    }
    return false;
}

// Non-empty body lines of a chapter, counted up to limit.
int countBodyLines(const Chapter &chapter, const TextLines &lines, int limit)
{
    const qsizetype first = std::max<qsizetype>(qsizetype(chapter.Page) + 1, 0);
    const qsizetype end = std::min<qsizetype>(chapter.next, lines.size());
    int count = 0;
    for (qsizetype i = first; i < end && count < limit; ++i) {
        if (hasText(lines[i]))
            ++count;
    }
    return count;
}

// Each chapter goes to the volume with the largest Page not above its own; chapters before
// the first volume are dropped. Both lists are sorted by Page.
void distributeChapters(Book &book, QList<Chapter> &chapters)
{
    qsizetype k = 0;
    for (Chapter &chapter : chapters) {
        while (k + 1 < book.size() && book[k + 1].Page <= chapter.Page)
            ++k;
        if (book.isEmpty() || chapter.Page < book[k].Page || (k + 1 == book.size() && chapter.Page == INT_MAX))
            continue;
        chapter.pid = book[k].id;
        book[k].list.append(std::move(chapter));
    }
}

// A volume whose heading line stands in the text is part of the book even before its first
// chapter is written; the synthetic volumes (卷首, forced ones) exist only to hold chapters.
bool headingStandsInText(const Volume &volume, const TextLines &lines)
{
    return volume.Page >= 0 && volume.Page < lines.size()
        && TrimTxt(lines[volume.Page], true) == TrimTxt(volume.juanName, true);
}

} // namespace

void KillZhang(QList<Chapter> &chapters, const TextLines &lines, KillZhangLimits limits)
{
    const qsizetype protectedCount = std::max(limits.A, 0);
    for (qsizetype i = chapters.size() - 1; i >= protectedCount; --i) {
        if (countBodyLines(chapters[i], lines, limits.B) < limits.B)
            chapters.removeAt(i);
    }
    if (chapters.size() <= limits.A)
        return;
    for (qsizetype i = std::min(protectedCount, chapters.size()) - 1; i >= 0; --i) {
        if (countBodyLines(chapters[i], lines, 1) == 0)
            chapters.removeAt(i);
    }
}

void FormatJuanZhang(Workspace &workspace, StatusView &view, std::optional<KillZhangLimits> prune)
{
    Book &book = workspace.BookJson;
    const qsizetype lineCount = workspace.TxtLines.size();

    view.Text(QStringLiteral("正在格式章"));
    QList<Chapter> chapters;
    for (Volume &volume : book) {
        chapters.append(std::move(volume.list));
        volume.list.clear();
    }
    view.Text(QStringLiteral("正在排序章"));
    SortByPage(chapters, lineCount);
    view.Text(QStringLiteral("正在散出不需要的章"));
    KillZhang(chapters, workspace.TxtLines, prune ? *prune : ReadKillZhang(workspace.settings));
    view.Text(QStringLiteral("再次排序章"));
    NumberZhangList(chapters, lineCount);

    formatJuan(book, chapters, workspace.Parm.TXTPram.juan, readJ50Headings(workspace.settings), lineCount, view);

    view.Text(QStringLiteral("正在规划卷章"));
    distributeChapters(book, chapters);
    const bool anyChapter = std::any_of(book.cbegin(), book.cend(), [](const Volume &v) { return !v.list.isEmpty(); });
    book.removeIf([&](const Volume &volume) {
        return volume.list.isEmpty() && !(anyChapter && headingStandsInText(volume, workspace.TxtLines));
    });
    for (Volume &volume : book) {
        if (volume.list.isEmpty())
            continue;
        for (qsizetype i = 0; i < volume.list.size(); ++i)
            volume.list[i].index = int(i);
        volume.list.last().index = lastChapterIndex;
    }
}

void DeleteZhang(Workspace &workspace, const QByteArray &chapterText)
{
    if (chapterText.isEmpty())
        return;
    if (const std::optional<Chapter> target = chapterFromJsonText(chapterText)) {
        for (Volume &volume : workspace.BookJson) {
            if (volume.id != target->pid)
                continue;
            for (qsizetype i = 0; i < volume.list.size(); ++i) {
                if (volume.list[i].id == target->id) {
                    volume.list.removeAt(i);
                    break;
                }
            }
            break;
        }
    }
    NullStatusView silent;
    FormatJuanZhang(workspace, silent);
}
