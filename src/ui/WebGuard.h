#pragma once

// Overlays collapse the preview browser while they are open and restore it afterwards, so a
// browser surface never draws over them. The main window offers this as a PreviewCover.

class QWidget;

class PreviewCover {
public:
    // Collapses the preview when it is showing; answers whether it was.
    virtual bool collapsePreview() = 0;
    virtual void restorePreview() = 0;

protected:
    ~PreviewCover() = default;
};

// Collapses the preview of the window that widget belongs to when it is showing; answers
// whether it was. window is any widget of the main window.
bool HideWeb(QWidget *window);
// Shows the preview again when wasShowing is true.
void ReShowWeb(QWidget *window, bool wasShowing);
