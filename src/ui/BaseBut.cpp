/*
 * Draws a flat button and animates its fill between a rest colour and a hover colour. Entering and
 * leaving start a short QVariantAnimation from the current fill, and each step of it calls
 * setFill. paintEvent draws that fill, paler when the button is disabled and darker while it is
 * pressed.
 */
#include "ui/BaseBut.h"

#include "ui/UiLook.h"

#include <QEnterEvent>
#include <QPainter>
#include <QVariantAnimation>

TBaseBut::TBaseBut(QWidget *owner, const QString &caption)
    : QAbstractButton(owner)
    , m_FColorAnimation(new QVariantAnimation(this))
{
    setText(caption);
    setFont(uiFont(18));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    resize(125, 32);
    m_FColorAnimation->setDuration(100);
    connect(m_FColorAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setFill(value.value<QColor>()); });
}

void TBaseBut::setColors(const QColor &normal, const QColor &hover, int durationMs)
{
    m_normal = normal;
    m_hover = hover;
    m_FColorAnimation->setDuration(durationMs);
    // The fill jumps at once to the colour that matches where the pointer is now, instead of
    // animating.
    setFill(underMouse() ? hover : normal);
}

void TBaseBut::setCaptionPixelSize(int pixelSize) { setFont(uiFont(pixelSize)); }

void TBaseBut::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void TBaseBut::setFill(const QColor &fill)
{
    m_fill = fill;
    update();
}

// The button is at least 125 pixels wide, or as wide as the caption's advance plus 12 pixels on
// each side.
QSize TBaseBut::sizeHint() const { return {qMax(125, fontMetrics().horizontalAdvance(text()) + 24), 32}; }

void TBaseBut::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = m_fill;
    if (!isEnabled())
        fill.setAlphaF(0.35);
    painter.setBrush(isDown() ? fill.darker(115) : fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setPen(isEnabled() ? QColor(0xfc, 0xfc, 0xfc) : QColor(0xfc, 0xfc, 0xfc, 110));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void TBaseBut::enterEvent(QEnterEvent *event)
{
    animateTo(m_hover);
    QAbstractButton::enterEvent(event);
}

void TBaseBut::leaveEvent(QEvent *event)
{
    animateTo(m_normal);
    QAbstractButton::leaveEvent(event);
}

void TBaseBut::changeEvent(QEvent *event)
{
    // A button that becomes disabled goes straight back to the rest fill, so no hover fill is left
    // on it.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setFill(m_normal);
    QAbstractButton::changeEvent(event);
}

void TBaseBut::animateTo(const QColor &target)
{
    // Starting from the current fill lets a leave during the hover animation turn back smoothly
    // from the colour shown.
    m_FColorAnimation->stop();
    m_FColorAnimation->setStartValue(m_fill);
    m_FColorAnimation->setEndValue(target);
    m_FColorAnimation->start();
}
