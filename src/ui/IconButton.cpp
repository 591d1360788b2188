/*
 * Paints a button as a named icon pixmap tinted with a colour, optionally with a caption to its
 * right. The setters store state and repaint. enterEvent and leaveEvent track hover, which
 * paintEvent turns into the hover tint or, with glow on, a radial highlight behind the icon that
 * keeps the normal tint. The icon is rotated about its own centre by the RotationAngle property,
 * so animating that property turns it in place.
 */
#include "ui/IconButton.h"

#include "ui/UiLook.h"

#include <QPainter>
#include <QRadialGradient>

IconButton::IconButton(const QString &icon, int iconSize, QWidget *parent, const QString &caption)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
{
    setText(caption);
    setFont(uiFont(15));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // sizeHint depends on the caption and font set just above, so the resize must come after them.
    resize(sizeHint());
}

void IconButton::setColors(const QColor &normal, const QColor &hover)
{
    m_normal = normal;
    m_hover = hover;
    update();
}

void IconButton::setGlow(bool glow)
{
    m_glow = glow;
    update();
}

void IconButton::setIcon(const QString &icon)
{
    m_icon = icon;
    update();
}

void IconButton::setRotationAngle(qreal degrees)
{
    m_rotation = degrees;
    update();
}

QSize IconButton::sizeHint() const
{
    if (text().isEmpty())
        return {m_iconSize + 8, m_iconSize + 8};
    // Example: iconSize 20 and a caption 60 px wide give 108 by 36.
    return {m_iconSize + 14 + fontMetrics().horizontalAdvance(text()) + 14, m_iconSize + 16};
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // With glow on, hover shows as the glow rather than a colour change.
    QColor color = m_hovered && !m_glow ? m_hover : m_normal;
    // Disabled overrides both hover and press; a press darkens whichever tint was chosen.
    if (!isEnabled())
        color = QColor(0xff6e6c6cu);
    else if (isDown())
        color = color.darker(120);

    if (m_glow && m_hovered && isEnabled()) {
        QRadialGradient glow(QRectF(rect()).center(), width() / 2.0);
        glow.setColorAt(0.0, QColor(248, 248, 255, 150));
        glow.setColorAt(0.6, QColor(248, 248, 255, 60));
        glow.setColorAt(1.0, QColor(248, 248, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QRectF(rect()));
    }

    const QPixmap icon = iconPixmap(m_icon, m_iconSize, color);
    // Without a caption the icon is centred; with one it sits 12 px from the left edge.
    const int iconX = text().isEmpty() ? (width() - m_iconSize) / 2 : 12;
    const QRectF iconRect(iconX, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
    // save and restore confine the translate and rotate to the icon, so the caption is drawn
    // unturned.
    painter.save();
    painter.translate(iconRect.center());
    painter.rotate(m_rotation);
    // After the translate, the pixmap is drawn centred on the origin, so the rotation turns it
    // about its centre.
    painter.drawPixmap(QRectF(-m_iconSize / 2.0, -m_iconSize / 2.0, m_iconSize, m_iconSize), icon, icon.rect());
    painter.restore();

    if (!text().isEmpty()) {
        painter.setPen(color);
        painter.setFont(font());
        // The caption starts 6 px after the icon and takes the rest of the width.
        painter.drawText(QRect(iconX + m_iconSize + 6, 0, width() - iconX - m_iconSize - 6, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

void IconButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
