/*
 * Forwards collapse and restore to the widget's top-level window when that window is a
 * PreviewCover. Otherwise HideWeb answers false and ReShowWeb does nothing.
 */
#include "ui/WebGuard.h"

#include <QWidget>

namespace {

PreviewCover *coverOf(QWidget *widget) { return widget ? dynamic_cast<PreviewCover *>(widget->window()) : nullptr; }

} // namespace

bool HideWeb(QWidget *window)
{
    PreviewCover *cover = coverOf(window);
    return cover && cover->collapsePreview();
}

void ReShowWeb(QWidget *window, bool wasShowing)
{
    if (PreviewCover *cover = coverOf(window); cover && wasShowing)
        cover->restorePreview();
}
