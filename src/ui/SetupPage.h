#pragma once

// The setup page: the save folder, the book's title, author and script, and below them the
// place of the cover editor.

#include <QWidget>

class BookSplitBox;
class IconButton;
class QComboBox;
class QLabel;
class QLineEdit;

class SetupPage : public QWidget {
    Q_OBJECT

public:
    explicit SetupPage(QWidget *parent = nullptr);

    QLabel *DirPathLable() const { return m_DirPathLable; }
    QLineEdit *BookNameEdit() const { return m_BookNameEdit; }
    QLineEdit *BookAuthor() const { return m_BookAuthor; }
    // The simplified ↔ traditional conversion of the book, in the order of chineseConversions().
    QComboBox *ChineseBox() const { return m_ChineseBox; }
    // Whether a long book is made as several.
    BookSplitBox *splitBox() const { return m_splitBox; }
    IconButton *ButSelectSaveDir() const { return m_ButSelectSaveDir; }
    // Where the cover editor goes: an empty widget with a vertical layout.
    QWidget *coverPlace() const { return m_killadpage3; }

private:
    QLineEdit *field(const QString &name, const QString &text);

    QLabel *m_DirPathLable;
    IconButton *m_ButSelectSaveDir;
    QLineEdit *m_BookNameEdit;
    QLineEdit *m_BookAuthor;
    QComboBox *m_ChineseBox;
    BookSplitBox *m_splitBox;
    QWidget *m_killadpage3;
};
