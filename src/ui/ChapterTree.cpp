/*
 * Shows a Book as a one-column tree and turns the user's gestures into signals. FormatTreeView
 * keeps a copy of the book in m_book and tags each item with its (volume, chapter) place and its
 * start line. A book with fewer than two volumes lists its chapters at the top level; a larger
 * book nests them under volume items. Selecting a chapter sets the pen index and emits the
 * chapter's JSON, which tagOf builds on demand from m_book. A click on the pen emits
 * editItemClicked, and dropped URLs are passed on as filesDropped.
 */
#include "ui/ChapterTree.h"

#include "ui/ChapterItemDelegate.h"

#include <QDropEvent>
#include <QJsonDocument>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidgetItemIterator>

namespace {

// Where an item's object is in the book the tree was built from: the volume's index, and the
// chapter's index in it or -1 for the volume itself.
QTreeWidgetItem *bookItem(const QString &title, int volume, int chapter)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, title);
    // The column may be too narrow for a long title.
    item->setToolTip(0, title);
    // tagOf and showEditedBook read this place back, so it holds only while m_book is the book
    // these items were built from.
    item->setData(0, ChapterTree::PlaceRole, QPoint(volume, chapter));
    return item;
}

} // namespace

ChapterTree::ChapterTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tv1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    // The delegate is parented to the tree, which therefore owns it.
    setItemDelegate(new ChapterItemDelegate(this));
    // Tracking sends mouseMoveEvent with no button held, which the pen highlight and the hover
    // backdrop rely on.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Items cannot be dragged; the tree only takes drops.
    setDragDropMode(QAbstractItemView::DropOnly);
    setFrameShape(QFrame::NoFrame);
    setIndentation(16);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Focus lets the arrow keys, Home, End and the page keys walk the chapters.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTreeWidget { background: transparent; border: none; outline: none; }"
                                 "QTreeWidget { show-decoration-selected: 0; }"
                                 "QTreeView::branch, QTreeView::branch:selected { background: transparent; }"
                                 "QTreeView::branch:has-children:closed { image: url(:/icons/branch-closed.svg); }"
                                 "QTreeView::branch:has-children:open { image: url(:/icons/branch-open.svg); }"));
    // Selection changes drive tv1Change; rebuilds block signals, so they do not reach it.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) { tv1Change(current); });
}

void ChapterTree::TreeViewClear()
{
    // The pen is reset before the items go, so penItem returns null until a chapter is selected
    // again.
    m_pen = QPersistentModelIndex();
    clear();
    m_book.clear();
}

void ChapterTree::FormatTreeView(const Book &book)
{
    setUpdatesEnabled(false);
    // The blocker lasts to the end of the method, so the clear and setCurrentItem(nullptr) emit no
    // currentItemChanged and the preview is not told of the reset.
    const QSignalBlocker quiet(this);
    TreeViewClear();
    // Items name their objects by place; the JSON text of an object is made when it is asked for.
    m_book = book;
    m_volumeCount = int(book.size());
    QList<QTreeWidgetItem *> topLevel;
    for (int v = 0; v < book.size(); ++v) {
        const Volume &volume = book[v];
        QList<QTreeWidgetItem *> chapters;
        chapters.reserve(volume.list.size());
        for (int c = 0; c < volume.list.size(); ++c) {
            QTreeWidgetItem *item = bookItem(volume.list[c].item, v, c);
            item->setData(0, PageRole, volume.list[c].Page);
            chapters.append(item);
        }
        // With one volume (or none) there is no volume item, and the chapters sit at the top
        // level.
        if (m_volumeCount < 2) {
            topLevel.append(chapters);
            continue;
        }
        QTreeWidgetItem *volumeItem = bookItem(volume.juanName, v, -1);
        volumeItem->setData(0, IsVolumeRole, true);
        volumeItem->addChildren(chapters);
        topLevel.append(volumeItem);
    }
    addTopLevelItems(topLevel);
    // A rebuilt tree starts with nothing selected.
    setCurrentItem(nullptr);
    setUpdatesEnabled(true);
}

void ChapterTree::showEditedBook(const Book &book)
{
    // Volumes and chapters are known by their heading lines, which edits never move.
    QSet<int> openVolumes;
    // Only volumes that are open and still in range of the old m_book are recorded, keyed by their
    // heading line rather than their index, since edits may shift indices.
    for (int top = 0; top < topLevelItemCount(); ++top) {
        const QTreeWidgetItem *item = topLevelItem(top);
        const int volume = item->data(0, PlaceRole).toPoint().x();
        if (item->isExpanded() && item->data(0, IsVolumeRole).toBool() && volume < m_book.size())
            openVolumes.insert(m_book[volume].Page);
    }
    const QTreeWidgetItem *selected = currentItem();
    const bool hadChapter = selected && !selected->data(0, IsVolumeRole).toBool();
    const int selectedLine = hadChapter ? selected->data(0, PageRole).toInt() : -1;
    const int scrolled = verticalScrollBar()->value();

    // The rebuild collapses everything and clears the selection, so the state saved above is
    // restored after it.
    FormatTreeView(book);
    for (int top = 0; top < topLevelItemCount(); ++top) {
        QTreeWidgetItem *item = topLevelItem(top);
        if (item->data(0, IsVolumeRole).toBool())
            item->setExpanded(openVolumes.contains(book[item->data(0, PlaceRole).toPoint().x()].Page));
    }
    verticalScrollBar()->setValue(scrolled);
    // If a volume or nothing was selected before, nothing is selected now.
    if (!hadChapter)
        return;
    if (QTreeWidgetItem *chapter = chapterItemAt(selectedLine)) {
        setCurrentItem(chapter);
        scrollToItem(chapter);
    }
}

void ChapterTree::showLine(int line)
{
    if (QTreeWidgetItem *chapter = chapterItemAt(line)) {
        setCurrentItem(chapter);
        scrollToItem(chapter);
    }
}

QTreeWidgetItem *ChapterTree::chapterItemAt(int line) const
{
    QTreeWidgetItem *found = nullptr;
    QTreeWidgetItem *first = nullptr;
    for (QTreeWidgetItemIterator it(const_cast<ChapterTree *>(this)); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (item->data(0, IsVolumeRole).toBool())
            continue;
        if (!first)
            first = item;
        const int page = item->data(0, PageRole).toInt();
        if (page <= line && (!found || page >= found->data(0, PageRole).toInt()))
            found = item;
    }
    return found ? found : first;
}

QTreeWidgetItem *ChapterTree::penItem() const { return m_pen.isValid() ? itemFromIndex(m_pen) : nullptr; }

QByteArray ChapterTree::tagOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return {};
    // An item whose place lies outside m_book yields an empty array instead of reading past the
    // book.
    const QPoint place = item->data(0, PlaceRole).toPoint();
    if (place.x() < 0 || place.x() >= m_book.size())
        return {};
    const Volume &volume = m_book[place.x()];
    if (place.y() < 0)
        return QJsonDocument(volumeToJson(volume)).toJson(QJsonDocument::Compact);
    return place.y() < volume.list.size() ? chapterToJsonText(volume.list[place.y()]) : QByteArray();
}

void ChapterTree::tv1Change(QTreeWidgetItem *current)
{
    if (!current)
        return;
    // Every item is a chapter when there is one volume; otherwise a chapter has a parent. A
    // top-level item in a book with several volumes is a volume.
    if (m_volumeCount < 2 || current->parent()) {
        ShowDelBut(current);
        emit chapterSelected(tagOf(current));
    } else if (m_clicking) {
        // Walking over a volume with the keys leaves it as it is; Left and Right fold it.
        current->setExpanded(!current->isExpanded());
    }
}

// Counts rows as they are shown, counting children only under expanded volumes. With volume A open
// on three chapters, then volume B, A is 0, A's chapters are 1 to 3 and B is 4. A child of a
// collapsed volume gives -1.
int ChapterTree::displayPosition(const QTreeWidgetItem *item) const
{
    int position = 0;
    for (int top = 0; top < topLevelItemCount(); ++top) {
        const QTreeWidgetItem *topItem = topLevelItem(top);
        if (topItem == item)
            return position;
        ++position;
        if (!topItem->isExpanded())
            continue;
        const int inside = topItem->indexOfChild(const_cast<QTreeWidgetItem *>(item));
        if (inside >= 0)
            return position + inside;
        position += topItem->childCount();
    }
    return -1;
}

void ChapterTree::ShowDelBut(QTreeWidgetItem *selected)
{
    // Every chapter but the book's first may be edited.
    const int position = displayPosition(selected);
    // Row 0 is the first chapter of a single-volume book; in a book with several volumes, row 1 is
    // the first volume's first chapter when that volume is open. So in a single-volume book row 2
    // is editable, while row 1 of a book with several volumes is not.
    const bool editable = position > 0 && (m_volumeCount < 2 || position != 1);
    // The delegate paints the pen on the row whose index equals m_pen.
    m_pen = editable ? QPersistentModelIndex(indexFromItem(selected)) : QPersistentModelIndex();
    // The whole viewport is repainted, so the pen leaves the previous row as well.
    viewport()->update();
}

void ChapterTree::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index == m_pen
        && ChapterItemDelegate::penRect(visualRect(index).adjusted(0, 0, -4, 0))
               .contains(event->position().toPoint())) {
        // The pen click is consumed before the base class sees it, so the selection stays as it
        // is.
        event->accept();
        emit editItemClicked(tagOf(itemFromIndex(index)));
        return;
    }
    // The base class changes the current item within this call, which runs tv1Change before
    // m_clicking drops back to false; this is how tv1Change tells a click from a key.
    m_clicking = true;
    QTreeWidget::mousePressEvent(event);
    m_clicking = false;
}

void ChapterTree::mouseMoveEvent(QMouseEvent *event)
{
    // The pen lights up under the pointer.
    if (m_pen.isValid())
        viewport()->update(visualRect(m_pen));
    QTreeWidget::mouseMoveEvent(event);
}

void ChapterTree::dragEnterEvent(QDragEnterEvent *event)
{
    // Every drag is accepted here; only dropEvent checks for URLs, and a drop without them is
    // accepted and does nothing.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ChapterTree::dragMoveEvent(QDragMoveEvent *event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ChapterTree::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    if (event->mimeData()->hasUrls())
        emit filesDropped(event->mimeData()->urls());
}
