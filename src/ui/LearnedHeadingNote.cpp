/*
 * Shows a clickable label, hidden until setPattern gets a non-empty pattern, which it stores and
 * puts into its message. A left-button release inside the label emits clicked.
 */
#include "ui/LearnedHeadingNote.h"

#include <QMouseEvent>

LearnedHeadingNote::LearnedHeadingNote(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("LearnedHeadingNote"));
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("#LearnedHeadingNote { background: #5A5757; color: #F0E6C8; padding: 4px 6px; "
                                 "border-radius: 3px; font-size: 12px; }"));
    setToolTip(QStringLiteral("打开参数面板"));
    hide();
}

void LearnedHeadingNote::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    setText(QStringLiteral("规则未找到章节，已按文中的标题格式“%1”分章。点此修改分章规则").arg(pattern));
    // The text is set even for an empty pattern; the label is only hidden.
    setVisible(!pattern.isEmpty());
}

void LearnedHeadingNote::mouseReleaseEvent(QMouseEvent *event)
{
    // Like a button, a release outside the label emits nothing, so dragging off the label cancels
    // the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
