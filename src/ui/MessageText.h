#pragma once

// A centred message that is never cut off: it wraps at word boundaries (between Chinese
// characters, after the slashes of a path) and breaks a word wider than the line anywhere,
// so every character of a long path stays on screen.

#include <QWidget>

class MessageText : public QWidget {
    Q_OBJECT

public:
    MessageText(const QString &text, int pixelSize, QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The room the text needs when its lines may be at most maxWidth wide.
    QSize sizeFor(int maxWidth) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
