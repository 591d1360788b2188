/*
 * Places an EPUB version box, a vertical-text switch and an embedded-font box at fixed pixel
 * positions in two rows, filling them from a TBookPram; take writes the current choices back into
 * one. Each font entry carries a two-item list of file and face. The first entry carries an empty
 * value, which take turns into an empty file and face 0. fillFonts runs once, from the
 * constructor, after the installed CJK fonts are known.
 */
#include "ui/BookLookBox.h"

#include "ui/MYSwtih.h"
#include "ui/SystemFonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace {

constexpr int rowHeight = 26;
// The second row starts 9 pixels below the first row's bottom (26), and the widget is 35 + 26 = 61
// pixels tall.
constexpr int secondRow = 35;

// A font entry's data: the file and the face within it.
QVariant fontData(const QString &file, int face) { return QVariantList{file, face}; }

} // namespace

BookLookBox::BookLookBox(const TBookPram &book, QWidget *parent)
    : QWidget(parent)
    , m_version(new QComboBox(this))
    , m_vertical(new TMYSwtih(this))
    , m_font(new QComboBox(this))
{
    setObjectName(QStringLiteral("BookLookBox"));
    caption(QStringLiteral("EPUB版本"), QRect(290, 0, 90, rowHeight));
    m_version->setObjectName(QStringLiteral("epubVersion"));
    m_version->addItem(QStringLiteral("EPUB 2"), 2);
    m_version->addItem(QStringLiteral("EPUB 3"), 3);
    // Any version other than 3 selects EPUB 2; for example, 4 shows EPUB 2 and take would then
    // write 2.
    m_version->setCurrentIndex(book.epubVersion == 3 ? 1 : 0);
    m_version->setGeometry(388, 0, 104, rowHeight);

    caption(QStringLiteral("竖排（EPUB 3）"), QRect(496, 0, 112, rowHeight));
    m_vertical->setObjectName(QStringLiteral("vertical"));
    // Only the width changes, to 65; the switch keeps its own height.
    m_vertical->resize(65, m_vertical->height());
    m_vertical->move(612, 0);
    m_vertical->setISCheck(book.vertical);
    m_vertical->setToolTip(QStringLiteral("文字竖排、从右向左翻页；EPUB 按 EPUB 3 生成，AZW3 同为竖排，MOBI 仍为横排"));

    caption(QStringLiteral("嵌入字体"), QRect(40, secondRow, 115, rowHeight));
    m_font->setObjectName(QStringLiteral("fontFile"));
    // The rest of the row holds the panel's book format boxes.
    m_font->setGeometry(163, secondRow, 200, rowHeight);
    m_font->setToolTip(QStringLiteral("字体按书中用到的字裁剪后放入 EPUB 和 AZW3；MOBI 使用阅读器自带字体"));
    fillFonts(book);
    // The list shows whole names, however narrow the box.
    m_font->view()->setMinimumWidth(m_font->view()->sizeHintForColumn(0) + 24);
    resize(698, secondRow + rowHeight);
}

void BookLookBox::fillFonts(const TBookPram &book)
{
    // Its data is a null QVariant, whose toList is empty, so take yields no font file.
    m_font->addItem(QStringLiteral("不嵌入字体"), QVariant());
    for (const SystemFont &font : systemCjkFonts())
        m_font->addItem(font.name, fontData(font.file, font.face));
    if (book.fontFile.isEmpty())
        return;
    // A font chosen elsewhere (the settings file, the command line) stays choosable.
    const QVariant chosen = fontData(book.fontFile, book.fontFace);
    // Entries match on both file and face, so the same collection file with another face counts as
    // a different entry.
    int index = m_font->findData(chosen);
    if (index < 0) {
        // For example, face 1 of a file named a.ttc is listed as "a.ttc（第 1 个字体）".
        m_font->addItem(
            QStringLiteral("%1（第 %2 个字体）").arg(QFileInfo(book.fontFile).fileName()).arg(book.fontFace), chosen);
        index = m_font->count() - 1;
    }
    m_font->setCurrentIndex(index);
}

void BookLookBox::take(TBookPram &book) const
{
    book.epubVersion = m_version->currentData().toInt();
    book.vertical = m_vertical->ISCheck();
    // Every non-empty entry comes from fontData, so it has both items that the next lines read.
    const QVariantList font = m_font->currentData().toList();
    book.fontFile = font.isEmpty() ? QString() : font[0].toString();
    book.fontFace = font.isEmpty() ? 0 : font[1].toInt();
}

QLabel *BookLookBox::caption(const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(place);
    // Right alignment makes each caption end next to the control placed to its right.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #013C66;"));
    return label;
}
