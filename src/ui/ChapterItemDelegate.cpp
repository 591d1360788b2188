/*
 * Paints each row of the chapter tree. Every row gets a rounded backdrop when it is selected or
 * hovered. A volume row then shows only its bold, elided title. A chapter row shows its start line
 * right-aligned, its elided title in the space left of that, and a pen icon on the row that the
 * tree's pen index marks. penRect is also used by ChapterTree's mouse handling, so the pen is
 * clicked exactly where it is drawn; both callers pass the item rect trimmed by 4 pixels on the
 * right.
 */
#include "ui/ChapterItemDelegate.h"

#include "ui/ChapterTree.h"
#include "ui/UiLook.h"

#include <QCursor>
#include <QPainter>

namespace {

constexpr int itemHeight = 32;
constexpr int pageWidth = 59;
constexpr int penWidth = 33;

} // namespace

ChapterItemDelegate::ChapterItemDelegate(ChapterTree *tree)
    : QStyledItemDelegate(tree)
    , m_tree(tree)
{
}

QRect ChapterItemDelegate::penRect(const QRect &itemRect)
{
    // QRect::right() is left + width - 1, hence the + 1. For an item at x 0 with width 200,
    // right() is 199 and the pen spans x 167 to 199.
    return {itemRect.right() + 1 - penWidth, itemRect.top(), penWidth, itemRect.height()};
}

QString ChapterItemDelegate::lineText(const QModelIndex &index)
{
    return QString::number(index.data(ChapterTree::PageRole).toLongLong() + 1);
}

QSize ChapterItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every row has the same height, which fits the tree's uniform row heights; the width is only
    // a hint, since the tree never scrolls sideways.
    return {200, itemHeight};
}

void ChapterItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The 4 pixels trimmed on the right match the trim that paint's own penRect call and
    // ChapterTree::mousePressEvent apply.
    const QRect area = option.rect.adjusted(0, 1, -4, -1);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (selected || hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(selected ? QColor(0, 0x8c, 0xb9, 200) : QColor(255, 255, 255, 28));
        painter->drawRoundedRect(QRectF(area), 4, 4);
    }

    const QString title = index.data(Qt::DisplayRole).toString();
    if (index.data(ChapterTree::IsVolumeRole).toBool()) {
        QFont font = uiFont(15);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(QColor(0xff49c0ffu));
        painter->drawText(area.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(title, Qt::ElideRight, area.width() - 8));
        // The volume branch returns early, so it restores here to keep save and restore paired.
        painter->restore();
        return;
    }

    const bool withPen = m_tree->penIndex() == index;
    // The line column moves left by the pen's width on the pen row. With area.right() at 195, it
    // starts at x 137, or at x 104 with the pen.
    QRect pageArea(area.right() + 1 - pageWidth - (withPen ? penWidth : 0), area.top(), pageWidth, area.height());
    painter->setFont(uiFont(12));
    painter->setPen(QColor(0xffffcb26u));
    painter->drawText(pageArea.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight, lineText(index));

    // The title runs from 6 pixels in up to the line column. With area.left() at 0 and the column
    // at 137, the title gets x 6 and a width of 131.
    const QRect titleArea(area.left() + 2 + 4, area.top(), pageArea.left() - area.left() - 6, area.height());
    painter->setFont(uiFont(16));
    painter->setPen(hovered && !selected ? QColor(0xffffee0fu) : QColor(0xfffffdebu));
    painter->drawText(titleArea, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(title, Qt::ElideRight, titleArea.width()));

    if (withPen) {
        const QRect pen = penRect(option.rect.adjusted(0, 0, -4, 0));
        // The cursor is mapped into viewport coordinates, which penRect uses; mouseMoveEvent
        // repaints the pen's rect so this check runs again as the pointer moves.
        const bool overPen = pen.contains(m_tree->viewport()->mapFromGlobal(QCursor::pos()));
        const QPixmap icon = iconPixmap(QStringLiteral("pen"), 16, overPen ? QColor(0xffc8e0ffu) : QColor(Qt::white));
        painter->drawPixmap(QRect(pen.center().x() - 8, pen.center().y() - 8, 16, 16), icon);
    }
    painter->restore();
}
