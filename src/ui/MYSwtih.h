#pragma once

// An animated on/off switch. It raises no change event: its owner reads ISCheck when it needs
// the value.

#include <QColor>
#include <QWidget>

#include <functional>

class QParallelAnimationGroup;
class QVariantAnimation;

class TMYSwtih : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ISCheck READ ISCheck WRITE setISCheck)
    Q_PROPERTY(QColor VColor1 READ VColor1 WRITE setVColor1)
    Q_PROPERTY(QColor VColor2 READ VColor2 WRITE setVColor2)
    Q_PROPERTY(QColor VColorBut1 READ VColorBut1 WRITE setVColorBut1)
    Q_PROPERTY(QColor VColorBut2 READ VColorBut2 WRITE setVColorBut2)
    Q_PROPERTY(int VRadian READ VRadian WRITE setVRadian)
    Q_PROPERTY(bool VCircular READ VCircular WRITE setVCircular)

public:
    explicit TMYSwtih(QWidget *owner = nullptr);

    bool ISCheck() const { return m_FISCheck; }
    // Slides the knob and changes the colours; setting the same value replays the animation.
    void setISCheck(bool on);

    // The colours take effect at the next change of ISCheck.
    QColor VColor1() const { return m_FVColor1; }
    void setVColor1(const QColor &color) { m_FVColor1 = color; }
    QColor VColor2() const { return m_FVColor2; }
    void setVColor2(const QColor &color) { m_FVColor2 = color; }
    QColor VColorBut1() const { return m_FVColorBut1; }
    void setVColorBut1(const QColor &color) { m_FVColorBut1 = color; }
    QColor VColorBut2() const { return m_FVColorBut2; }
    void setVColorBut2(const QColor &color) { m_FVColorBut2 = color; }

    int VRadian() const { return m_FVRadian; }
    void setVRadian(int radius);
    bool VCircular() const { return m_FVCircular; }
    // Pill shape; false keeps whatever radii are set.
    void setVCircular(bool circular);

    // Where the knob is (its left edge); follows the slide animation.
    qreal knobX() const { return m_knobX; }
    QSize sizeHint() const override { return {75, 25}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QVariantAnimation *addAnimation(const std::function<void(const QVariant &)> &apply);
    void SwitchClick();

    QColor m_FVColor1 = QColor::fromRgba(0x00656565u);
    QColor m_FVColor2{0xff1aa5deu};
    QColor m_FVColorBut1{0xff656565u};
    QColor m_FVColorBut2{0xffffffffu};
    int m_FVRadian = 0;
    bool m_FVCircular = false;
    bool m_FISCheck = false;

    qreal m_radius = 0;
    qreal m_knobRadius = 0;
    int m_knobSide;
    qreal m_knobX = 3;
    QColor m_fill;
    QColor m_stroke;
    QColor m_knobFill;
    QParallelAnimationGroup *m_animations;
    QVariantAnimation *m_knobMove;
    QVariantAnimation *m_knobColor;
    QVariantAnimation *m_strokeColor;
    QVariantAnimation *m_fillColor;
};
