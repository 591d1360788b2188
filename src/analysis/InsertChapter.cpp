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

QString insertedChapterTitle(QStringView line)
{
    const QString text = TrimTxt(line);
    if (text.size() <= 25)
        return text;
    return text.left(25) + QStringLiteral("......");
}

bool InsertChapterAtLine(Workspace &workspace, const Chapter &shown, int line)
{
    if (workspace.BookJson.isEmpty() || line < 0 || line >= workspace.TxtLines.size())
        return false;
    Chapter chapter;
    chapter.item = insertedChapterTitle(workspace.TxtLines.at(line));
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
