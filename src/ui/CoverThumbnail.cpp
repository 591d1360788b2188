/*
 * Holds the fitted picture to use as the cover and a copy stretched to the widget's fixed size for
 * painting. Painting draws the copy, then a shaded band along the bottom with the picture's
 * arrival size, then a frame while selected. A left-button release inside the widget emits
 * clicked.
 */
#include "ui/CoverThumbnail.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int thumbnailWidth = 120;
constexpr int thumbnailHeight = 192;
constexpr int bandHeight = 32;

} // namespace

CoverThumbnail::CoverThumbnail(const QImage &fitted, QSize original, int coverWidth, QWidget *parent)
    : QWidget(parent)
    , m_picture(fitted)
    , m_shown(fitted.scaled(thumbnailWidth, thumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
    , m_original(original)
    , m_coverWidth(coverWidth)
{
    setFixedSize(thumbnailWidth, thumbnailHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("设为封面"));
}

QString CoverThumbnail::caption() const
{
    // An 800 x 1200 original gives "800 X 1200".
    return QStringLiteral("%1 X %2").arg(m_original.width()).arg(m_original.height());
}

QColor CoverThumbnail::captionColor() const
{
    // An original narrower than the cover gets the first colour, any other the second.
    return m_original.width() < m_coverWidth ? QColor(0xFFF8DFE0u) : QColor(0xFFFFFF00u);
}

void CoverThumbnail::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void CoverThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_shown);

    const QRect band(0, height() - bandHeight, width(), bandHeight);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    // Both stops share a colour and go from fully transparent at the band's top to nearly opaque
    // at its bottom, so the caption stays readable over any picture.
    shade.setColorAt(0, QColor::fromRgba(0x00201E1Eu));
    shade.setColorAt(1, QColor::fromRgba(0xF0201E1Eu));
    painter.fillRect(band, shade);

    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(captionColor());
    // The caption is inset 20 pixels from the left and 10 from the top of the band.
    painter.drawText(band.adjusted(20, 10, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption());

    if (m_selected) {
        painter.setPen(QPen(QColor(0xFF1AA5DEu), 3));
        // A 3-pixel pen on a rectangle inset by 1.5 pixels keeps the whole stroke inside the
        // widget.
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

void CoverThumbnail::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the widget, so dragging off before letting go does not select
    // it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(this);
}
