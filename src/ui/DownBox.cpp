/*
 * Builds the status bar as one black, 25-pixel-high row: the encoding selector, a 7-pixel gap, the
 * status text taking all spare width, the right-aligned rule-list version and a size grip. The
 * selector's own text and frame are transparent. A label that is a child of the selector sits over
 * it and shows the encoding, so the row shows the label's text while clicks still open the
 * selector's list. Callers update these widgets through the accessors.
 */
#include "ui/DownBox.h"

#include "core/EncodingChoice.h"
#include "ui/UiLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizeGrip>
#include <QStyledItemDelegate>

namespace {

// Makes a label in the UI font at size 12, in the given colour, on a transparent background so the
// bar's black shows through.
QLabel *statusLabel(const QString &name, const QString &text, const QString &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(uiFont(12));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return label;
}

} // namespace

DownBox::DownBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DownBox"));
    // Without this attribute a plain QWidget subclass does not paint its style-sheet background,
    // and the bar would not be black.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#DownBox { background: black; }"));
    setFixedHeight(25);

    // The selector shows the encoding label instead of its own item text. Its list draws
    // its items with a plain delegate, in the list's colours rather than the selector's
    // hidden ones.
    m_cbb1 = new QComboBox(this);
    m_cbb1->setObjectName(QStringLiteral("cbb1"));
    m_cbb1->setItemDelegate(new QStyledItemDelegate(m_cbb1));
    m_cbb1->addItems(encodingChoiceItems());
    // Every item fits in the popup, so the list never scrolls.
    m_cbb1->setMaxVisibleItems(m_cbb1->count());
    m_cbb1->setFixedSize(81, 22);
    m_cbb1->setFont(uiFont(12));
    m_cbb1->setToolTip(QStringLiteral("按所选编码重新加载"));
    m_cbb1->setStyleSheet(
        QStringLiteral("QComboBox { color: transparent; background: transparent; border: 1px solid transparent; }"
                       "QComboBox:hover { border-color: #3c9afe; }"
                       "QComboBox QAbstractItemView { color: #f0f0f0; background: #2a2a2a; min-width: 120px;"
                       " border: 1px solid #3c9afe; outline: none;"
                       " selection-color: white; selection-background-color: #008cb9; }"
                       "QComboBox QAbstractItemView::item { min-height: 22px; }"));
    m_TextEcn = statusLabel(QStringLiteral("TextEcn"), QStringLiteral("自动判断"), QStringLiteral("#f0f0f0"), m_cbb1);
    m_TextEcn->setGeometry(6, 2, 70, 17);
    // Presses on the label fall through to the selector beneath it.
    m_TextEcn->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_RunTxt = statusLabel(QStringLiteral("RunTxt"), QStringLiteral("准备......"), QStringLiteral("#ebeaea"), this);
    m_RunTxt->setMinimumWidth(100);
    // With an Ignored width, a long status text does not widen the bar; the label shrinks instead,
    // down to its 100-pixel minimum.
    m_RunTxt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_Text3 = statusLabel(QStringLiteral("Text3"), QStringLiteral("AD版本:未知"), QStringLiteral("#c9c8c8"), this);
    m_Text3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_Text3->setFixedWidth(128);
    auto *grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("SizeGrip1"));
    grip->setFixedSize(25, 25);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_cbb1);
    layout->addSpacing(7);
    layout->addWidget(m_RunTxt, 1);
    layout->addWidget(m_Text3);
    layout->addWidget(grip);
}
