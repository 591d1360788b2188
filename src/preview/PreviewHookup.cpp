#include "preview/PreviewHookup.h"

#include "preview/TFrame_Web.h"
#include "ui/BoxMain.h"
#include "ui/MainWindow.h"

TFrame_Web *installPreview(TQuirn_Main &window)
{
    TFBoxMain *frame = window.FBoxMain();
    auto *preview = new TFrame_Web(window.workspace(), window.jobs(), &window);
    frame->setWebBox(preview);
    QObject::connect(frame, &TFBoxMain::chapterSelected, preview, &TFrame_Web::SetJO);
    QObject::connect(preview, &TFrame_Web::backRequested, frame, [frame] { frame->ShowBox(false); });
    QObject::connect(preview, &TFrame_Web::chapterInserted, frame, &TFBoxMain::showEditedBook);
    return preview;
}
