/*
 * Paints the 153×233 drop hint, partly transparent throughout: a dashed white rounded frame, the
 * drop icon centred near the top and the caption below it. The widget ignores the mouse.
 */
#include "ui/DropHint.h"

#include "ui/UiLook.h"

#include <QPainter>

DropHint::DropHint(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Rectangle5"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(153, 233);
}

void DropHint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dashes(QColor(255, 255, 255, 0x96), 5, Qt::DashLine, Qt::RoundCap);
    // Dash and gap lengths count in pen widths, so with the 5-pixel pen each is 10 pixels.
    dashes.setDashPattern({2.0, 2.0});
    painter.setPen(dashes);
    painter.setBrush(Qt::NoBrush);
    // The frame is inset by half the pen width, so the 5-pixel stroke stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);

    const QPixmap arrow = iconPixmap(QStringLiteral("drop"), 64, QColor(255, 255, 255, 0xc8));
    painter.drawPixmap((width() - 64) / 2, 58, arrow);
    painter.setFont(uiFont(16));
    painter.setPen(QColor(255, 255, 255, 0xdc));
    painter.drawText(QRect(0, 140, width(), 30), Qt::AlignCenter, QStringLiteral("拖入TXT文件"));
}
