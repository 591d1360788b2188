#pragma once

// The confirmation panel of the preview ("拆分章节"): covers the whole frame with a message and
// OK and Cancel, and carries the line a split would start at (0: only a message). It fades in
// and out; the owner hides the browser while it is open, because the page would draw over it.

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;

class SplitPrompt : public QWidget {
    Q_OBJECT
public:
    explicit SplitPrompt(QWidget *parent);

    void showMessage(const QString &message, int line);
    // Fades out; closed() follows.
    void close();
    // Hides at once, without the fade (a new chapter was selected).
    void dismiss();

    int line() const { return m_line; }
    QString message() const;
    bool isOpen() const { return m_open; }

signals:
    // OK was pressed on a prompt that carries a line.
    void accepted(int line);
    // The panel is gone and the browser may show again.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fade(qreal to);
    void finishClose();

    QLabel *m_Text12;
    QPushButton *m_cancel;
    QGraphicsOpacityEffect *m_opacity;
    QPropertyAnimation *m_fade;
    int m_line = 0;
    bool m_open = false;
};
