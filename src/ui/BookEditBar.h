#pragma once

// The strip over the chapter tree with the book's edit buttons: undo, redo, the advertisement
// panel and the find and replace panel.

#include <QWidget>

class IconButton;

class BookEditBar : public QWidget {
    Q_OBJECT

public:
    explicit BookEditBar(QWidget *parent = nullptr);

    IconButton *undoButton() const { return m_undo; }
    IconButton *redoButton() const { return m_redo; }
    IconButton *findButton() const { return m_find; }
    IconButton *adsButton() const { return m_ads; }

private:
    IconButton *m_undo;
    IconButton *m_redo;
    IconButton *m_find;
    IconButton *m_ads;
};
