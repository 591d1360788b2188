#pragma once

// The setup page: the save folder, the book's title and author, and below them the place of
// the cover editor.

#include <QWidget>

class IconButton;
class QLabel;
class QLineEdit;

class SetupPage : public QWidget {
    Q_OBJECT

public:
    explicit SetupPage(QWidget *parent = nullptr);

    QLabel *DirPathLable() const { return m_DirPathLable; }
    QLineEdit *BookNameEdit() const { return m_BookNameEdit; }
    QLineEdit *BookAuthor() const { return m_BookAuthor; }
    IconButton *ButSelectSaveDir() const { return m_ButSelectSaveDir; }
    // Where the cover editor goes: an empty widget with a vertical layout.
    QWidget *coverPlace() const { return m_killadpage3; }

private:
    QLineEdit *field(const QString &name, const QString &text);

    QLabel *m_DirPathLable;
    IconButton *m_ButSelectSaveDir;
    QLineEdit *m_BookNameEdit;
    QLineEdit *m_BookAuthor;
    QWidget *m_killadpage3;
};
