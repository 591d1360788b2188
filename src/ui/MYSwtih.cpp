/*
 * An animated two-state switch: four QVariantAnimations run side by side in one group, each
 * writing one drawing field (knob position, knob colour, border colour, track colour) and
 * repainting on every step. setISCheck takes the current drawing fields as start values, so a
 * toggle made mid-slide turns back from wherever the knob is. paintEvent only reads those fields.
 * The corner radii come from setVRadian or setVCircular, and the colour properties are picked up
 * only at the next toggle.
 */
#include "ui/MYSwtih.h"

#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QVariantAnimation>

namespace {

// Gap between the track's edge and the knob on each side; at the default height of 25 the knob
// side is 25 - 2 * 3 = 19.
constexpr int knobInset = 3;
constexpr int slideMs = 100;

// The border uses the track colour at full alpha, so it stays visible even when the track colour
// is see-through.
QColor opaque(QColor color)
{
    color.setAlpha(255);
    return color;
}

} // namespace

TMYSwtih::TMYSwtih(QWidget *owner)
    : QWidget(owner)
    , m_animations(new QParallelAnimationGroup(this))
{
    // m_knobSide is derived from this height only here; a later resize leaves the knob size as it
    // is.
    resize(75, 25);
    setCursor(Qt::PointingHandCursor);
    m_knobSide = height() - 2 * knobInset;
    m_fill = m_FVColor1;
    m_stroke = opaque(m_FVColor1);
    m_knobFill = m_FVColorBut1;
    // Each animation owns one field, and the group runs them in parallel, so the order in which
    // they are added does not matter.
    m_knobMove = addAnimation([this](const QVariant &v) { m_knobX = v.toReal(); });
    m_knobColor = addAnimation([this](const QVariant &v) { m_knobFill = v.value<QColor>(); });
    m_strokeColor = addAnimation([this](const QVariant &v) { m_stroke = v.value<QColor>(); });
    m_fillColor = addAnimation([this](const QVariant &v) { m_fill = v.value<QColor>(); });
}

QVariantAnimation *TMYSwtih::addAnimation(const std::function<void(const QVariant &)> &apply)
{
    auto *animation = new QVariantAnimation(m_animations);
    animation->setDuration(slideMs);
    // Each step stores the value through apply and repaints; with this as the context, the
    // connection ends when the switch is destroyed.
    connect(animation, &QVariantAnimation::valueChanged, this, [this, apply](const QVariant &value) {
        apply(value);
        update();
    });
    m_animations->addAnimation(animation);
    return animation;
}

void TMYSwtih::setISCheck(bool on)
{
    m_FISCheck = on;
    // Stopping first freezes the fields mid-slide, so the start values below are where the switch
    // is drawn now.
    m_animations->stop();
    const QColor background = on ? m_FVColor2 : m_FVColor1;
    m_knobMove->setStartValue(m_knobX);
    // The end position uses the current width: at 75 wide, on is 75 - 3 - 19 = 53 and off is 3.
    m_knobMove->setEndValue(qreal(on ? width() - knobInset - m_knobSide : knobInset));
    m_knobColor->setStartValue(m_knobFill);
    m_knobColor->setEndValue(on ? m_FVColorBut2 : m_FVColorBut1);
    m_strokeColor->setStartValue(m_stroke);
    m_strokeColor->setEndValue(opaque(background));
    m_fillColor->setStartValue(m_fill);
    m_fillColor->setEndValue(background);
    m_animations->start();
}

void TMYSwtih::setVRadian(int radius)
{
    m_FVRadian = radius;
    m_radius = radius;
    update();
}

void TMYSwtih::setVCircular(bool circular)
{
    m_FVCircular = circular;
    if (!circular)
        return;
    // A pill needs a radius of half the height (12.5 at 25 high) and a round knob of half its side
    // (9.5).
    m_radius = height() / 2.0;
    m_knobRadius = m_knobSide / 2.0;
    update();
}

void TMYSwtih::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_stroke, 1));
    painter.setBrush(m_fill);
    // The half-pixel inset keeps the 1-pixel border on pixel centres, inside the widget's
    // rectangle.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_knobFill);
    painter.drawRoundedRect(QRectF(m_knobX, knobInset, m_knobSide, m_knobSide), m_knobRadius, m_knobRadius);
}

void TMYSwtih::mousePressEvent(QMouseEvent *event)
{
    // Only the left button toggles, and it does so on press rather than on release.
    if (event->button() == Qt::LeftButton)
        SwitchClick();
}

void TMYSwtih::SwitchClick() { setISCheck(!m_FISCheck); }
