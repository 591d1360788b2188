#pragma once

// A flat button drawn as an icon of resources/icons, optionally with a caption beside it. It
// takes a tint while the pointer is over it; the icon can be turned (the rule panel's arrow).

#include <QAbstractButton>
#include <QColor>

class IconButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(qreal RotationAngle READ rotationAngle WRITE setRotationAngle)

public:
    IconButton(const QString &icon, int iconSize, QWidget *parent = nullptr, const QString &caption = QString());

    void setColors(const QColor &normal, const QColor &hover);
    // A soft round glow behind the icon instead of a tint (the title-bar buttons).
    void setGlow(bool glow);
    void setIcon(const QString &icon);

    qreal rotationAngle() const { return m_rotation; }
    void setRotationAngle(qreal degrees);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_icon;
    int m_iconSize;
    QColor m_normal{0xfff0f0f0u};
    QColor m_hover{0xff00bfffu};
    bool m_glow = false;
    bool m_hovered = false;
    qreal m_rotation = 0;
};
