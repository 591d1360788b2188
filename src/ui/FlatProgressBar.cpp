/*
 * Draws a percentage bar. setValue clamps and stores the value and setFade stores an opacity; both
 * only schedule a repaint. paintEvent then draws the track, a fill in proportion to the value, and
 * percentText in the space right of the bar.
 */
#include "ui/FlatProgressBar.h"

#include "ui/UiLook.h"

#include <QPainter>

namespace {

constexpr int textGap = 7;

} // namespace

FlatProgressBar::FlatProgressBar(int barWidth, QWidget *parent)
    : QWidget(parent)
    , m_barWidth(barWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FlatProgressBar::setValue(int value)
{
    // Clamping keeps the fill inside the track: 150 becomes 100 and -5 becomes 0.
    m_value = qBound(0, value, 100);
    update();
}

QString FlatProgressBar::percentText() const { return QStringLiteral("%1%").arg(m_value); }

void FlatProgressBar::setFade(qreal fade)
{
    m_fade = fade;
    update();
}

void FlatProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_fade);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff202020u));
    const QRectF track(0, 0, m_barWidth, height());
    painter.drawRoundedRect(track, 3, 3);
    // At 0 the fill would have no width, so it is not drawn.
    if (m_value > 0) {
        painter.setBrush(QColor(0xfff18815u));
        // Example: with barWidth 200 and value 37 the fill is 74 px wide; dividing by 100.0 keeps
        // fractional widths.
        painter.drawRoundedRect(QRectF(0, 0, m_barWidth * m_value / 100.0, height()), 3, 3);
    }
    painter.setPen(QColor(0xfff8f7f7u));
    painter.setFont(uiFont(12));
    // The text starts textGap past the end of the bar and takes the rest of the width.
    painter.drawText(QRect(m_barWidth + textGap, 0, width() - m_barWidth - textGap, height() - 1),
                     Qt::AlignLeft | Qt::AlignVCenter, percentText());
}
