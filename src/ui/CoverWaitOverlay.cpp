/*
 * Draws a dark translucent layer over the cover with a spinning arc and a waiting text. A
 * QVariantAnimation runs from 0 to 360 each second; every value is stored as the angle and
 * triggers a repaint.
 */
#include "ui/CoverWaitOverlay.h"

#include <QPainter>
#include <QVariantAnimation>

CoverWaitOverlay::CoverWaitOverlay(QWidget *parent)
    : QWidget(parent)
    , m_turn(new QVariantAnimation(this))
{
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    // A loop count of -1 repeats until stopSpinner is called.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &angle) {
        m_angle = angle.toReal();
        update();
    });
}

void CoverWaitOverlay::startSpinner() { m_turn->start(); }

void CoverWaitOverlay::stopSpinner() { m_turn->stop(); }

bool CoverWaitOverlay::isSpinning() const { return m_turn->state() == QAbstractAnimation::Running; }

void CoverWaitOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 0xA0));

    // The centre is raised 20 pixels to leave room for the text below the ring.
    const QPointF centre(width() / 2.0, height() / 2.0 - 20);
    const QRectF ring(centre - QPointF(20, 20), QSizeF(40, 40));
    painter.setPen(QPen(QColor(255, 255, 255, 60), 4));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(0xFF1AA5DEu), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt measures angles in sixteenths of a degree; negating the growing angle makes the
    // 100-degree arc travel clockwise.
    painter.drawArc(ring, int(-m_angle * 16), 100 * 16);

    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(QColor(0xFFF8F7F7u));
    // The text band starts 30 pixels below the centre, 10 pixels under the ring's 20-pixel radius.
    painter.drawText(QRectF(0, centre.y() + 30, width(), 30), Qt::AlignCenter, QStringLiteral("获取封面图片中。。。"));
}
