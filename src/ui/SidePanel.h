#pragma once

// A panel that opens at the window's right over the preview, from the toolbar down to the
// frame's bottom, and keeps that place when the window is resized.

#include <QWidget>

class SidePanel : public QWidget {
    Q_OBJECT

public:
    // frame is the area the panel covers the right of; window is its parent.
    SidePanel(QWidget &frame, QWidget *window);

    // Shows the panel in its place, over the widgets beside it.
    void open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget &m_frame;
    QWidget *m_window;
};
