/*
 * A drop-down of split modes, each item carrying its SplitMode as data, beside a chapters-per-book
 * spin box that is visible only for EveryChapters. split reads the pair. setSplit shows a stored
 * split with both widgets' signals blocked, so changed reports only the user's own choices.
 */
#include "ui/BookSplitBox.h"

#include "ui/UiLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Shown until a stored EveryChapters split replaces it. setSplit leaves the spin box unchanged for
// the other modes.
constexpr int defaultChapters = 500;

} // namespace

BookSplitBox::BookSplitBox(QWidget *parent)
    : QWidget(parent)
    , m_mode(new QComboBox(this))
    , m_chapters(new QSpinBox(this))
{
    setObjectName(QStringLiteral("BookSplitBox"));
    m_mode->setObjectName(QStringLiteral("splitMode"));
    m_mode->setFont(uiFont(15));
    m_mode->setMinimumHeight(30);
    m_mode->addItem(QStringLiteral("不分册"), int(SplitMode::None));
    m_mode->addItem(QStringLiteral("每 N 章一册"), int(SplitMode::EveryChapters));
    m_mode->addItem(QStringLiteral("每卷一册"), int(SplitMode::PerVolume));
    m_mode->setToolTip(QStringLiteral("长篇分成几本书，每本书名注明所含章节或卷名"));
    m_chapters->setObjectName(QStringLiteral("splitChapters"));
    m_chapters->setFont(uiFont(15));
    m_chapters->setMinimumHeight(30);
    // The lower bound of 1 keeps an EveryChapters split from asking for zero chapters. The 0 in
    // split() means only that no count applies.
    m_chapters->setRange(1, 1000000);
    m_chapters->setValue(defaultChapters);
    m_chapters->setSuffix(QStringLiteral(" 章"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mode, 1);
    layout->addWidget(m_chapters);
    // Called before the connections, so with the first item, None, the spin box starts hidden.
    showChapters();

    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        showChapters();
        emit changed(split());
    });
    connect(m_chapters, &QSpinBox::valueChanged, this, [this] { emit changed(split()); });
}

BookSplit BookSplitBox::split() const
{
    const auto mode = SplitMode(m_mode->currentData().toInt());
    // The chapter count is reported only for EveryChapters. With PerVolume chosen and 500 in the
    // spin box, the result is {PerVolume, 0}.
    return {mode, mode == SplitMode::EveryChapters ? m_chapters->value() : 0};
}

void BookSplitBox::setSplit(const BookSplit &split)
{
    const QSignalBlocker modeQuiet(m_mode);
    const QSignalBlocker chaptersQuiet(m_chapters);
    // findData gives -1 for a mode not among the items, which leaves the drop-down with no current
    // item.
    m_mode->setCurrentIndex(m_mode->findData(int(split.mode)));
    if (split.mode == SplitMode::EveryChapters)
        m_chapters->setValue(split.chapters);
    // The blocked signals skip the handler that would normally do this, so visibility is updated
    // here by hand.
    showChapters();
}

void BookSplitBox::showChapters() { m_chapters->setVisible(split().mode == SplitMode::EveryChapters); }
