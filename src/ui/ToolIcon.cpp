/*
 * Draws a 32×32 clickable icon whose symbol is stroked with QPainter rather than loaded from a
 * file. Enter and leave flip m_hovered and repaint. paintEvent then hands the highlight or normal
 * ink to paintSymbol, which switches on m_symbol. setGrey only changes the Colour symbol's discs.
 * A left release inside the widget emits clicked().
 */
#include "ui/ToolIcon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor highlight(0xFF00BFFFu);
const QColor normalInk(0xFFE8E8E8u);

} // namespace

ToolIcon::ToolIcon(Symbol symbol, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
{
    setToolTip(hint);
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void ToolIcon::setGrey(bool grey)
{
    m_grey = grey;
    update();
}

void ToolIcon::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void ToolIcon::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void ToolIcon::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the icon and released outside does not count, as with a button;
    // other buttons are ignored.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ToolIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSymbol(painter, m_hovered ? highlight : normalInk);
}

void ToolIcon::paintSymbol(QPainter &painter, const QColor &ink) const
{
    // Every stroke uses a 2 px pen with round caps and joins in the given ink. Fills stay off
    // unless a case sets a brush.
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (m_symbol) {
    case Symbol::Network: // a globe
        painter.drawEllipse(QRectF(5, 5, 22, 22));
        painter.drawEllipse(QRectF(11, 5, 10, 22));
        painter.drawLine(QPointF(5, 16), QPointF(27, 16));
        break;
    case Symbol::Paste: // a clipboard
        painter.drawRoundedRect(QRectF(7, 7, 18, 21), 2, 2);
        // The small clip is filled solid so it stands out from the outlined board beneath it.
        painter.setBrush(ink);
        painter.drawRoundedRect(QRectF(12, 4, 8, 5), 1, 1);
        painter.drawLine(QPointF(11, 15), QPointF(21, 15));
        painter.drawLine(QPointF(11, 20), QPointF(21, 20));
        break;
    case Symbol::Import: { // a picture with an arrow into it
        painter.drawRect(QRectF(5, 11, 22, 16));
        QPainterPath hill;
        hill.moveTo(7, 25);
        hill.lineTo(13, 18);
        hill.lineTo(17, 22);
        hill.lineTo(20, 19);
        hill.lineTo(25, 25);
        painter.drawPath(hill);
        painter.drawLine(QPointF(16, 3), QPointF(16, 11));
        painter.drawLine(QPointF(12, 7), QPointF(16, 11));
        painter.drawLine(QPointF(20, 7), QPointF(16, 11));
        break;
    }
    case Symbol::Title: { // a capital T over a line
        QFont font = painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        // The letter is centred in the upper 28 px, so the underline at y 28 sits just below it.
        painter.drawText(QRectF(0, 0, 32, 28), Qt::AlignCenter, QStringLiteral("T"));
        painter.drawLine(QPointF(7, 28), QPointF(25, 28));
        break;
    }
    case Symbol::PickFolder:
    case Symbol::LastFolder:
    // The three folder symbols share one outline and differ only in the mark drawn inside it.
    case Symbol::WorkFolder: {
        QPainterPath folder;
        folder.moveTo(4, 9);
        folder.lineTo(12, 9);
        folder.lineTo(14, 12);
        folder.lineTo(28, 12);
        folder.lineTo(28, 26);
        folder.lineTo(4, 26);
        folder.closeSubpath();
        painter.drawPath(folder);
        if (m_symbol == Symbol::PickFolder) { // a plus: choose another folder
            painter.drawLine(QPointF(16, 15), QPointF(16, 23));
            painter.drawLine(QPointF(12, 19), QPointF(20, 19));
        } else if (m_symbol == Symbol::LastFolder) { // a turning arrow: the one used before
            // Qt arc angles are in sixteenths of a degree. The arc starts at the top (90°) and
            // sweeps 270° counter-clockwise, leaving the top-right quarter open. The arrowhead
            // sits at the arc's start, (16, 14).
            painter.drawArc(QRectF(11, 14, 10, 10), 90 * 16, 270 * 16);
            painter.drawLine(QPointF(16, 14), QPointF(19, 12));
            painter.drawLine(QPointF(16, 14), QPointF(19, 16));
        } else { // a book: the work folder
            painter.drawRect(QRectF(12, 15, 8, 9));
            painter.drawLine(QPointF(14, 18), QPointF(18, 18));
        }
        break;
    }
    case Symbol::Colour: { // three overlapping colour discs, grey while the cover is shown grey
        const QColor discs[3] = {QColor(0xFFE53935u), QColor(0xFF43A047u), QColor(0xFF1E88E5u)};
        const QPointF centres[3] = {{16, 11}, {11, 20}, {21, 20}};
        // A thinner 1.5 px pen outlines the discs so their overlaps stay visible.
        painter.setPen(QPen(ink, 1.5));
        for (int i = 0; i < 3; ++i) {
            QColor fill = discs[i];
            if (m_grey)
                fill = QColor::fromHsv(0, 0, qGray(fill.rgb()));
            // Alpha 200 of 255 lets the overlapping discs show through one another.
            fill.setAlpha(200);
            painter.setBrush(fill);
            painter.drawEllipse(centres[i], 7, 7);
        }
        break;
    }
    }
}
