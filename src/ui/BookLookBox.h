#pragma once

// The book options of the settings panel beyond typography: the EPUB version, vertical
// writing and the font embedded in the book, chosen among the installed Chinese fonts.

#include "core/Vars.h"

#include <QWidget>

class QComboBox;
class QLabel;
class TMYSwtih;

class BookLookBox : public QWidget {
    Q_OBJECT

public:
    // Shows book's options; the box is laid out for the panel's width.
    BookLookBox(const TBookPram &book, QWidget *parent);

    // The options as chosen, into book.
    void take(TBookPram &book) const;

    QComboBox *versionBox() const { return m_version; }
    TMYSwtih *verticalSwitch() const { return m_vertical; }
    QComboBox *fontBox() const { return m_font; }

private:
    QLabel *caption(const QString &text, const QRect &place);
    void fillFonts(const TBookPram &book);

    QComboBox *m_version;
    TMYSwtih *m_vertical;
    QComboBox *m_font;
};
