/*
 * Encodes the text with libqrencode into a square grid of dark and light flags and paints the grid
 * scaled to the widget, centred, with a four-module white margin.
 */
#include "ui/QrCodeView.h"

#include <QPainter>

#include <qrencode.h>

namespace {

constexpr int quietModules = 4;

} // namespace

QrCodeView::QrCodeView(QWidget *parent)
    : QWidget(parent)
{
}

void QrCodeView::setText(const QString &text)
{
    m_text = text;
    m_dark.clear();
    m_side = 0;
    if (!text.isEmpty()) {
        const QByteArray bytes = text.toUtf8();
        // Version 0 lets the library pick the smallest symbol that fits; a null result leaves
        // m_side at 0, so nothing is painted.
        if (QRcode *code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M)) {
            m_side = code->width;
            m_dark.reserve(m_side * m_side);
            for (int i = 0; i < m_side * m_side; ++i)
                m_dark.append(code->data[i] & 1);
            QRcode_free(code);
        }
    }
    update();
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    if (!hasCode())
        return;
    QPainter painter(this);
    const int modules = m_side + 2 * quietModules;
    // Modules are whole pixels: a 25-module code plus 8 quiet modules is 33, so a 200 px square
    // gives 6 px modules, a 198 px code and a 1 px margin.
    const int module = qMax(1, qMin(width(), height()) / modules);
    const int extent = module * modules;
    const QPoint origin((width() - extent) / 2, (height() - extent) / 2);
    painter.fillRect(QRect(origin, QSize(extent, extent)), Qt::white);
    const QPoint first = origin + QPoint(quietModules * module, quietModules * module);
    for (int y = 0; y < m_side; ++y) {
        for (int x = 0; x < m_side; ++x) {
            if (m_dark[y * m_side + x])
                painter.fillRect(first.x() + x * module, first.y() + y * module, module, module, Qt::black);
        }
    }
}
