#pragma once

// Overlays collapse the preview browser while they are open and restore it afterwards, so a
// browser surface never draws over them.

class QWidget;

// Collapses the workspace's preview when it is showing; answers whether it was. window is
// any widget of the main window.
bool HideWeb(QWidget *window);
// Shows the preview again when wasShowing is true.
void ReShowWeb(QWidget *window, bool wasShowing);
