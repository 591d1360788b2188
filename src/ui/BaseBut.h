#pragma once

// A flat text button: a rounded rectangle whose fill lightens while the pointer is over it.

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

class TBaseBut : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor fill READ fill WRITE setFill)

public:
    explicit TBaseBut(QWidget *owner = nullptr, const QString &caption = QString());

    // The fill at rest and under the pointer, and how long the change takes.
    void setColors(const QColor &normal, const QColor &hover, int durationMs);
    void setCaptionPixelSize(int pixelSize);
    void setRadius(qreal radius);

    QColor fill() const { return m_fill; }
    void setFill(const QColor &fill);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void animateTo(const QColor &target);

    QColor m_normal{0xff008cb9};
    QColor m_hover{0xff3c9afe};
    QColor m_fill{0xff008cb9};
    qreal m_radius = 3;
    QVariantAnimation *m_FColorAnimation;
};
