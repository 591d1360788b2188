#pragma once

// The right side of the workspace: the setup page or the preview page, one at a time. The
// preview collapses while an overlay lies over the window, since a browser surface draws over
// every widget beside it.

class QWidget;

class PageSwitch {
public:
    // Starts on the setup page.
    PageSwitch(QWidget *setupPage, QWidget *previewPage);

    void showPreview(bool shown);
    bool previewShown() const;
    // Places the preview on its page, which owns it from then on; an earlier one is deleted.
    void setPreview(QWidget *preview);
    QWidget *preview() const { return m_preview; }

    // Collapses the preview when it is showing; answers whether it was.
    bool collapsePreview();
    void restorePreview();

private:
    QWidget *m_setupPage;
    QWidget *m_previewPage;
    QWidget *m_preview = nullptr;
};
