#pragma once

// Draws the chapter tree's items: a volume as its title in blue; a chapter as its title, the
// line it starts at (1-based) and, on the selected chapter when it may be edited, the pen button.

#include <QStyledItemDelegate>

class ChapterTree;

class ChapterItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ChapterItemDelegate(ChapterTree *tree);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The line a chapter starts at as its item shows it: counted from 1, as editors and the
    // command line's table of contents count.
    static QString lineText(const QModelIndex &index);
    // Where an item's pen button is, in viewport coordinates.
    static QRect penRect(const QRect &itemRect);

private:
    ChapterTree *m_tree;
};
