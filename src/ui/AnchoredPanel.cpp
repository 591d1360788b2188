/*
 * Keeps a widget sized to its parent's rectangle minus the insets. It watches the parent's resize
 * events and recomputes the geometry on each one.
 */
#include "ui/AnchoredPanel.h"

#include <QEvent>

AnchoredPanel::AnchoredPanel(QWidget *parent, const QMargins &insets)
    : QWidget(parent)
    , m_insets(insets)
{
    parent->installEventFilter(this);
    // Calling follow here gives the right geometry before the parent's first resize.
    follow();
}

void AnchoredPanel::setInsets(const QMargins &insets)
{
    m_insets = insets;
    follow();
}

bool AnchoredPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void AnchoredPanel::follow() { setGeometry(parentWidget()->rect().marginsRemoved(m_insets)); }
