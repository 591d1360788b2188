#pragma once

// A button of the preview's tool strip: a glyph in the strip's colour, optionally with a small
// red badge holding a value at its upper right corner. It reports which mouse button pressed
// it, because the typography buttons step up with the left button and down with the right.

#include <QColor>
#include <QWidget>

class StripButton : public QWidget {
    Q_OBJECT
public:
    StripButton(const QString &glyph, const QString &hint, QWidget *parent = nullptr);

    QString badgeText() const { return m_badge; }
    void setBadgeText(const QString &text);
    void setGlyphColor(const QColor &color);
    QColor glyphColor() const { return m_color; }
    QSize sizeHint() const override { return {40, 40}; }

signals:
    void pressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_glyph;
    QString m_badge;
    QColor m_color{0xffdcdcdcu};
    bool m_hovered = false;
};
