#pragma once

// The about panel: the program's name and version, its licence and where its source and issue
// tracker are (once stated), and the libraries it uses with their licences.
// It covers the workspace below the title bar; a click on its close button fades it out.

#include "ui/AnchoredPanel.h"

class TBaseBut;

class AboutPanel : public AnchoredPanel {
    Q_OBJECT

public:
    explicit AboutPanel(QWidget *window);

    TBaseBut *closeButton() const { return m_close; }
    // Fades out and removes itself.
    void closePanel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_box;
    TBaseBut *m_close;
    bool m_closing = false;
};
