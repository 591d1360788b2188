/*
 * Creates the preview inside the main window's frame and connects it both ways. Tree selections
 * reach SetJO, and the preview's back, insert and clean signals go to the frame. A chosen find
 * match selects its line in the tree, shows the preview box and hands the match to a
 * MatchHighlight.
 */
#include "preview/PreviewHookup.h"

#include "preview/MatchHighlight.h"
#include "preview/TFrame_Web.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/FindReplacePanel.h"
#include "ui/MainWindow.h"

TFrame_Web *installPreview(TQuirn_Main &window)
{
    TFBoxMain *frame = window.FBoxMain();
    auto *preview = new TFrame_Web(window.workspace(), window.jobs(), &window);
    frame->setWebBox(preview);
    QObject::connect(frame, &TFBoxMain::chapterSelected, preview, &TFrame_Web::SetJO);
    QObject::connect(preview, &TFrame_Web::backRequested, frame, [frame] { frame->ShowBox(false); });
    QObject::connect(preview, &TFrame_Web::chapterInserted, frame, &TFBoxMain::showEditedBook);
    QObject::connect(preview, &TFrame_Web::linesCleaned, frame, &TFBoxMain::showEditedBook);
    // The highlight takes the preview as its QObject parent, so it is deleted together with the
    // preview.
    auto *highlight = new MatchHighlight(*preview);
    QObject::connect(frame->findPanel(), &FindReplacePanel::matchChosen, highlight,
                     [frame, highlight](int line, const QString &text, int before) {
                         frame->tree()->showLine(line);
                         frame->ShowBox(true);
                         highlight->show(line, text, before);
                     });
    return preview;
}
