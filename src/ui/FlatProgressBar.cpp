#include "ui/FlatProgressBar.h"

#include <QPainter>

FlatProgressBar::FlatProgressBar(QWidget *parent) : QWidget(parent) {}

void FlatProgressBar::setValue(int value)
{
    m_value = qBound(0, value, 100);
    update();
}

void FlatProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff202020u));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    if (m_value > 0) {
        painter.setBrush(QColor(0xfff18815u));
        painter.drawRoundedRect(QRectF(0, 0, width() * m_value / 100.0, height()), 3, 3);
    }
}
