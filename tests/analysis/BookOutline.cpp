/*
 * Turns a Book into one comparable string, volumes first and then their chapters in list order,
 * and wraps raw lines in an otherwise default Workspace for tests that analyse them.
 */
#include "BookOutline.h"

QString bookOutline(const Book &book)
{
    QString text;
    for (const Volume &volume : book) {
        text += QStringLiteral("%1 %2 %3 [%4]\n").arg(volume.id).arg(volume.Page).arg(volume.next).arg(volume.juanName);
        for (const Chapter &chapter : volume.list) {
            text += QStringLiteral("  %1 %2 %3 %4 %5 [%6]\n")
                        .arg(chapter.id)
                        .arg(chapter.pid)
                        .arg(chapter.Page)
                        .arg(chapter.next)
                        .arg(chapter.index)
                        .arg(chapter.item);
        }
    }
    return text;
}

Workspace workspaceWithLines(const QStringList &lines)
{
    Workspace workspace;
    workspace.TxtLines = lines;
    return workspace;
}
