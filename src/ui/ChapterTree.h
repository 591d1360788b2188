#pragma once

// The chapter tree: one item per volume (only for books of two or more volumes, collapsed) and
// one per chapter with its title (whole in the tooltip) and starting line, counted from 1 as
// in the file. Each item keeps the JSON text of the object it stands for. It is also the drop
// target for text files. Items are drawn to whatever width the tree is given.

#include "core/BookModel.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QUrl>

class ChapterTree : public QTreeWidget {
    Q_OBJECT

public:
    enum Role {
        PlaceRole = Qt::UserRole,
        PageRole, // the 0-based line index of the model
        IsVolumeRole
    };

    explicit ChapterTree(QWidget *parent = nullptr);

    // Rebuilds every item from the model; nothing is selected afterwards.
    void FormatTreeView(const Book &book);
    // Rebuilds the items from the model of the same book after an edit: the volumes that were
    // open stay open, and the chapter that was selected stays selected or, when the edit took
    // it away, the chapter that now holds its heading line. The selection is announced again,
    // so the preview shows the edited text.
    void showEditedBook(const Book &book);
    void TreeViewClear();
    // Selects the chapter holding a line (the first chapter for a line before it).
    void showLine(int line);

    // The chapter item that shows the pen button, if any.
    QPersistentModelIndex penIndex() const { return m_pen; }
    QTreeWidgetItem *penItem() const;
    // The JSON text of the object an item stands for, as it was when the tree was built.
    QByteArray tagOf(const QTreeWidgetItem *item) const;

signals:
    // A chapter was selected: its JSON text.
    void chapterSelected(const QByteArray &chapterJson);
    // The pen button of the selected chapter was pressed: its JSON text.
    void editItemClicked(const QByteArray &chapterJson);
    void filesDropped(const QList<QUrl> &urls);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void tv1Change(QTreeWidgetItem *current);
    void ShowDelBut(QTreeWidgetItem *selected);
    int displayPosition(const QTreeWidgetItem *item) const;
    // The chapter item that starts last at or before line; the first chapter when none does.
    QTreeWidgetItem *chapterItemAt(int line) const;

    Book m_book;
    int m_volumeCount = 0;
    QPersistentModelIndex m_pen;
    bool m_clicking = false;
};
