#pragma once

// How a long book is made: as one book, as a book every N chapters, or as one book per
// volume. The choice is the settings' key split of section system.

#include "output/BookParts.h"

#include <QWidget>

class QComboBox;
class QSpinBox;

class BookSplitBox : public QWidget {
    Q_OBJECT

public:
    explicit BookSplitBox(QWidget *parent = nullptr);

    BookSplit split() const;
    // Shows split without announcing a change.
    void setSplit(const BookSplit &split);

    QComboBox *modeBox() const { return m_mode; }
    QSpinBox *chaptersBox() const { return m_chapters; }

signals:
    // The user chose another split.
    void changed(const BookSplit &split);

private:
    void showChapters();

    QComboBox *m_mode;
    QSpinBox *m_chapters;
};
