/*
 * Finds chapters by their volume id and chapter id, then edits them in the workspace. After an
 * edit, FormatJuanZhang runs with a silent status view so the model is normalised again. A chapter
 * missing from the model stops a rename or a text deletion, while a merge normalises regardless.
 */
#include "analysis/ChapterEdits.h"

#include "analysis/FormatJuanZhang.h"
#include "text/TrimTxt.h"

#include <algorithm>

namespace {

Volume *findVolume(Book &book, int id)
{
    // Returns the first volume with the id, or null when none has it.
    const auto volume = std::find_if(book.begin(), book.end(), [id](const Volume &v) { return v.id == id; });
    return volume == book.end() ? nullptr : &*volume;
}

} // namespace

Chapter *FindItem(Book &book, const Chapter &copy)
{
    Volume *volume = findVolume(book, copy.pid);
    if (!volume)
        return nullptr;
    const auto chapter = std::find_if(volume->list.begin(), volume->list.end(),
                                      [&copy](const Chapter &c) { return c.id == copy.id; });
    return chapter == volume->list.end() ? nullptr : &*chapter;
}

void RenameItem(Workspace &workspace, const Chapter &copy, const QString &title)
{
    Chapter *chapter = FindItem(workspace.BookJson, copy);
    if (!chapter)
        return;
    chapter->item = trimBlanks(title).toString();
    NullStatusView silent;
    FormatJuanZhang(workspace, silent);
}

void MergeItem(Workspace &workspace, const Chapter &copy)
{
    if (Volume *volume = findVolume(workspace.BookJson, copy.pid)) {
        const auto chapter = std::find_if(volume->list.begin(), volume->list.end(),
                                          [&copy](const Chapter &c) { return c.id == copy.id; });
        if (chapter != volume->list.end())
            volume->list.erase(chapter);
    }
    NullStatusView silent;
    FormatJuanZhang(workspace, silent);
}

void DelItemText(Workspace &workspace, const Chapter &copy)
{
    const Chapter *chapter = FindItem(workspace.BookJson, copy);
    if (!chapter)
        return;
    const qsizetype last = std::min<qsizetype>(chapter->next, workspace.TxtLines.size());
    for (qsizetype line = std::max(chapter->Page, 0); line < last; ++line)
        workspace.TxtLines.replace(line, {});
    NullStatusView silent;
    FormatJuanZhang(workspace, silent);
}
