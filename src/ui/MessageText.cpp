/*
 * Draws a centred, wrapped message. sizeFor and paintEvent both build a fresh QTextLayout from the
 * text, with its newlines turned into line separators, and run it through layOut. At equal widths
 * the measured size and the painted lines therefore match. sizeFor measures at a given maximum
 * width and rounds up; paintEvent lays the text out at the widget's own width and centres the
 * block vertically.
 */
#include "ui/MessageText.h"

#include "ui/UiLook.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Lays the text out in lines of width, centred; answers the height it takes and the width
// of its widest line.
QSizeF layOut(QTextLayout &layout, qreal width)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    // Lines are created until the layout runs out of text; each one is placed directly below the
    // one before it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        // naturalTextWidth is the width of the text itself, not of the line, so the answer can be
        // narrower than width.
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, height};
}

// QTextLayout starts a new line only at a line separator.
QString withLineSeparators(QString text)
{
    // CRLF is replaced first so it becomes a single break; "a\r\nb" gives two lines, not three.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

} // namespace

MessageText::MessageText(const QString &text, int pixelSize, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setFont(uiFont(pixelSize));
    // Clicks pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MessageText::setText(const QString &text)
{
    m_text = text;
    update();
}

QSize MessageText::sizeFor(int maxWidth) const
{
    QTextLayout layout(withLineSeparators(m_text), font());
    const QSizeF size = layOut(layout, maxWidth);
    // Rounding up keeps a fractional 20.3 from being cut to 20, which would clip the last pixel.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void MessageText::paintEvent(QPaintEvent *)
{
    QTextLayout layout(withLineSeparators(m_text), font());
    const QSizeF size = layOut(layout, width());
    QPainter painter(this);
    painter.setPen(QColor(0xfff8f7f7u));
    // Vertical centring: in a widget 100 high, a 40-high text is drawn from y = 30.
    layout.draw(&painter, QPointF(0, (height() - size.height()) / 2));
}
