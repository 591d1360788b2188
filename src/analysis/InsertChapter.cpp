#include "analysis/InsertChapter.h"

#include "analysis/FormatJuanZhang.h"
#include "text/TrimTxt.h"

QString splitLineCaption(QStringView line)
{
    const QString text = TrimTxt(line);
    if (text.size() <= 15)
        return text;
    return text.left(10) + QStringLiteral("......(%1)").arg(text.size());
}

namespace {

constexpr qsizetype titleLength = 25;

// Lines from line on move down by one: so do the headings and ends that lie past it. A chapter
// that ends at line keeps its end, which is now the new heading.
void shiftLinesFrom(Book &book, int line)
{
    const auto shift = [line](int &at) {
        if (at > line)
            ++at;
    };
    for (Volume &volume : book) {
        shift(volume.Page);
        shift(volume.next);
        for (Chapter &chapter : volume.list) {
            shift(chapter.Page);
            shift(chapter.next);
        }
    }
}

} // namespace

QString insertedChapterTitle(QStringView line)
{
    const QString text = TrimTxt(line);
    if (text.size() <= titleLength)
        return text;
    return text.left(titleLength) + QStringLiteral("......");
}

bool InsertChapterAtLine(Workspace &workspace, const Chapter &shown, int line)
{
    if (workspace.BookJson.isEmpty() || line < 0 || line >= workspace.TxtLines.size())
        return false;
    Chapter chapter;
    chapter.item = insertedChapterTitle(workspace.TxtLines.at(line));
    // The heading line is not part of any chapter's text: a paragraph must not become one.
    if (TrimTxt(workspace.TxtLines.at(line)).size() > titleLength) {
        shiftLinesFrom(workspace.BookJson, line);
        workspace.TxtLines.insert(line, chapter.item);
        ++chapter.next;
    }
    chapter.pid = shown.pid;
    chapter.Page = line;
    chapter.next = shown.next;
    // The normaliser gathers the chapters of every volume and hands each to the volume whose
    // range holds it, so the first volume is as good a place as any.
    workspace.BookJson.first().list.append(chapter);
    NullStatusView silent;
    FormatJuanZhang(workspace, silent);
    return true;
}
