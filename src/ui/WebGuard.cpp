#include "ui/WebGuard.h"

#include "ui/BoxMain.h"

namespace {

TFBoxMain *workspaceOf(QWidget *window) { return window ? window->window()->findChild<TFBoxMain *>() : nullptr; }

} // namespace

bool HideWeb(QWidget *window)
{
    TFBoxMain *workspace = workspaceOf(window);
    return workspace && workspace->collapseWeb();
}

void ReShowWeb(QWidget *window, bool wasShowing)
{
    if (TFBoxMain *workspace = workspaceOf(window); workspace && wasShowing)
        workspace->restoreWeb();
}
