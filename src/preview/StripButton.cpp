/*
 * Paints a fixed-size glyph button with an optional badge and reports mouse presses by button. The
 * setters store their value and repaint. The hover state flips on enter and leave and only changes
 * the brightness of the glyph.
 */
#include "preview/StripButton.h"

#include <QMouseEvent>
#include <QPainter>

StripButton::StripButton(const QString &glyph, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_glyph(glyph)
{
    setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    // Fixed at the 40 by 40 size hint, so no layout can stretch it.
    setFixedSize(sizeHint());
}

void StripButton::setBadgeText(const QString &text)
{
    m_badge = text;
    update();
}

void StripButton::setGlyphColor(const QColor &color)
{
    m_color = color;
    update();
}

void StripButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(17);
    painter.setFont(font);
    painter.setPen(m_hovered ? m_color.lighter(130) : m_color);
    // The glyph's rectangle is moved down 4 pixels and narrowed 4 on the right, which leaves the
    // upper right corner to the badge.
    painter.drawText(rect().adjusted(0, 4, -4, 0), Qt::AlignCenter, m_glyph);
    if (m_badge.isEmpty())
        return;
    QFont badgeFont = font;
    badgeFont.setPixelSize(9);
    painter.setFont(badgeFont);
    // The badge is the text's advance plus 6 wide, at least 14. A short value gets the minimum
    // width and, with a radius of half its 13 pixel height, becomes a round pill.
    const int width = std::max(14, painter.fontMetrics().horizontalAdvance(m_badge) + 6);
    const QRectF badge(this->width() - width, 1, width, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xfff30000u));
    painter.drawRoundedRect(badge, 6.5, 6.5);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, m_badge);
}

// Emits for any mouse button; the receivers decide which buttons count.
void StripButton::mousePressEvent(QMouseEvent *event) { emit pressed(event->button()); }

void StripButton::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void StripButton::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}
