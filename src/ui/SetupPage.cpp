/*
 * Builds the setup page as one vertical column: a black bar with the save folder path and its
 * folder button, a grid of captioned fields for title, author, conversion and splitting, and an
 * empty widget that takes the leftover height. The page only builds and exposes widgets through
 * its accessors. It connects no signals, so the owner wires the folder button, fills the path and
 * reads the fields. The cover place is handed out empty for the owner to fill.
 */
#include "ui/SetupPage.h"

#include "text/ChineseConversion.h"
#include "ui/BookSplitBox.h"
#include "ui/IconButton.h"
#include "ui/UiLook.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Light grey 14-point caption for the dark page; both the folder bar and the grid use it, parented
// to whatever widget the caller passes.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(14));
    label->setStyleSheet(QStringLiteral("color: #d8d6d6;"));
    return label;
}

} // namespace

SetupPage::SetupPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RectSetup"));

    // The fixed 38 px height keeps the bar from growing on a tall page, since the cover place
    // takes all the stretch.
    QWidget *dirBar = filledArea(QStringLiteral("DirBar"), QStringLiteral("black"), this);
    dirBar->setFixedHeight(38);
    auto *dirLayout = new QHBoxLayout(dirBar);
    dirLayout->setContentsMargins(12, 0, 6, 0);
    dirLayout->setSpacing(10);
    dirLayout->addWidget(caption(QStringLiteral("保存目录"), dirBar));
    m_DirPathLable = new QLabel(dirBar);
    m_DirPathLable->setObjectName(QStringLiteral("DirPathLable"));
    m_DirPathLable->setFont(uiFont(13));
    m_DirPathLable->setStyleSheet(QStringLiteral("color: #ffcb26;"));
    // The path can be selected with the mouse and copied, but not edited.
    m_DirPathLable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretch 1 lets the path take the free width, which pushes the folder button to the right end
    // of the bar.
    dirLayout->addWidget(m_DirPathLable, 1);
    m_ButSelectSaveDir = new IconButton(QStringLiteral("folder"), 20, dirBar);
    m_ButSelectSaveDir->setObjectName(QStringLiteral("ButSelectSaveDir"));
    m_ButSelectSaveDir->setToolTip(QStringLiteral("改变工作文件夹"));
    m_ButSelectSaveDir->setFixedSize(32, 32);
    dirLayout->addWidget(m_ButSelectSaveDir);

    auto *fields = new QGridLayout;
    fields->setContentsMargins(16, 14, 16, 10);
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    // The title starts with a default name; the author starts empty and shows only a placeholder.
    m_BookNameEdit = field(QStringLiteral("BookNameEdit"), QStringLiteral("未命名"));
    m_BookAuthor = field(QStringLiteral("BookAuthor"), QString());
    m_BookAuthor->setPlaceholderText(QStringLiteral("作者"));
    fields->addWidget(caption(QStringLiteral("书名"), this), 0, 0);
    fields->addWidget(m_BookNameEdit, 0, 1);
    fields->addWidget(caption(QStringLiteral("作者"), this), 1, 0);
    fields->addWidget(m_BookAuthor, 1, 1);
    m_ChineseBox = new QComboBox(this);
    m_ChineseBox->setObjectName(QStringLiteral("ChineseBox"));
    m_ChineseBox->setFont(uiFont(15));
    m_ChineseBox->setMinimumHeight(30);
    // Items carry no data, so only the row index ties an item to its conversion.
    for (const ChineseConversion conversion : chineseConversions())
        m_ChineseBox->addItem(chineseConversionLabel(conversion));
    fields->addWidget(caption(QStringLiteral("繁简转换"), this), 2, 0);
    fields->addWidget(m_ChineseBox, 2, 1);
    m_splitBox = new BookSplitBox(this);
    fields->addWidget(caption(QStringLiteral("分册"), this), 3, 0);
    fields->addWidget(m_splitBox, 3, 1);
    // Only the field column stretches; the caption column stays as wide as its widest caption.
    fields->setColumnStretch(1, 1);

    // Left empty here for the owner to add the cover editor; the 16 px side margins line it up
    // with the grid above.
    m_killadpage3 = new QWidget(this);
    m_killadpage3->setObjectName(QStringLiteral("killadpage3"));
    auto *coverLayout = new QVBoxLayout(m_killadpage3);
    coverLayout->setContentsMargins(16, 0, 16, 16);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dirBar);
    layout->addLayout(fields);
    // Stretch 1 gives all the leftover height to the cover place, so the bar and the grid keep
    // their natural heights.
    layout->addWidget(m_killadpage3, 1);
}

// Shared look for the line edits: a 15-point font and a 30 px minimum height, the same as the
// combo box.
QLineEdit *SetupPage::field(const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setFont(uiFont(15));
    edit->setMinimumHeight(30);
    return edit;
}
