/*
 * Keeps a 400 px wide panel pinned to the window's right edge, from 57 px below the frame's top
 * down to the frame's bottom. The panel starts hidden, and open() places, shows and raises it. A
 * filter on the window places it again on every resize, so it already fits when it next opens.
 */
#include "ui/SidePanel.h"

#include "ui/UiLook.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int panelWidth = 400;
constexpr int toolbarHeight = 57;

} // namespace

SidePanel::SidePanel(QWidget &frame, QWidget *window)
    : QWidget(window)
    , m_frame(frame)
    , m_window(window)
{
    setFont(uiFont(13));
    setStyleSheet(sidePanelStyle());
    hide();
    window->installEventFilter(this);
}

void SidePanel::open()
{
    place();
    show();
    raise();
}

bool SidePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void SidePanel::place()
{
    const QPoint frameTop = m_frame.mapTo(m_window, QPoint(0, toolbarHeight));
    const int height = m_frame.height() - toolbarHeight;
    // With a 1000 px window the panel spans x 599 to 998, leaving the window's last pixel column
    // uncovered. A frame shorter than 57 px clamps the height to 0.
    setGeometry(m_window->width() - 1 - panelWidth, frameTop.y(), panelWidth, std::max(height, 0));
}

void SidePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xff2f2c2cu));
    painter.fillRect(QRect(0, 0, 1, height()), QColor(0xff5f5d5du));
}
