/*
 * Builds a fixed-height strip of four icon buttons and lays them out in one row: undo and redo at
 * the left, the advertisement and find buttons pushed to the right end. The bar only creates,
 * arranges and exposes the buttons, and it never enables undo or redo itself.
 */
#include "ui/BookEditBar.h"

#include "ui/IconButton.h"

#include <QHBoxLayout>

namespace {

// Shared by the bar's height and each button's height, so the buttons fill the strip exactly.
constexpr int barHeight = 30;

IconButton *barButton(const QString &name, const QString &icon, const QString &tip, QWidget *parent)
{
    auto *button = new IconButton(icon, 18, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedSize(34, barHeight);
    return button;
}

} // namespace

BookEditBar::BookEditBar(QWidget *parent)
    : QWidget(parent)
    , m_undo(barButton(QStringLiteral("UndoBut"), QStringLiteral("undo"), QStringLiteral("撤销 (Ctrl+Z)"), this))
    , m_redo(barButton(QStringLiteral("RedoBut"), QStringLiteral("redo"), QStringLiteral("重做 (Ctrl+Shift+Z)"), this))
    , m_find(barButton(QStringLiteral("FindBut"), QStringLiteral("find"), QStringLiteral("查找和替换 (Ctrl+H)"), this))
    , m_ads(barButton(QStringLiteral("AdsBut"), QStringLiteral("ads"), QStringLiteral("已删除和疑似的广告"), this))
{
    setObjectName(QStringLiteral("BookEditBar"));
    setFixedHeight(barHeight);
    // Both start disabled, and nothing in the bar turns them on.
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    auto *layout = new QHBoxLayout(this);
    // With no margins or spacing, the 34-pixel buttons sit edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_undo);
    layout->addWidget(m_redo);
    // The stretch takes all spare width, so ads and find stay at the right end however wide the
    // bar is.
    layout->addStretch(1);
    layout->addWidget(m_ads);
    layout->addWidget(m_find);
}
