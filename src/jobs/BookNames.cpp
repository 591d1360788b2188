/*
 * An e-book's own title wins, with its author even if empty; otherwise both are guessed.
 */
#include "jobs/BookNames.h"

#include <QFileInfo>

BookNameGuess importedBookNames(const Workspace &workspace)
{
    if (!workspace.source.title.isEmpty())
        return {workspace.source.title, workspace.source.author};
    return guessBookName(QFileInfo(workspace.Parm.BookPram.BookPath).completeBaseName(), workspace.TxtLines);
}
