#pragma once

// A widget that covers its parent, less fixed insets, and follows the parent's size: the base
// of the overlays, tips and dialogs that lie over the window.

#include <QMargins>
#include <QWidget>

class AnchoredPanel : public QWidget {
    Q_OBJECT

public:
    AnchoredPanel(QWidget *parent, const QMargins &insets);

    void setInsets(const QMargins &insets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QMargins m_insets;
};
