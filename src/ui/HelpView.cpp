/*
 * Shows an overlay that darkens its owner and centres a box holding a title label and a
 * word-wrapped body label. The constructor builds the nested layouts and fades the overlay in from
 * zero. SetTxt splits the text into title and body, and setTopOffice pushes the box down. Because
 * the box and labels ignore the mouse, every press lands on the overlay. It then starts a single
 * fade-out, after which closed is emitted and the widget deletes itself.
 */
#include "ui/HelpView.h"

#include "ui/Fade.h"
#include "ui/UiLook.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int fadeMs = 300;
constexpr int widestBox = 640;
constexpr int sideMargin = 20;

} // namespace

THelpView::THelpView(QWidget *owner)
    : AnchoredPanel(owner, QMargins())
    , m_box(new QWidget(this))
    , m_Fitem(new QLabel(m_box))
    , m_Fmemo(new QLabel(m_box))
{
    m_box->setObjectName(QStringLiteral("HelpBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_box->setStyleSheet(
        QStringLiteral("#HelpBox { background: #1e1d1d; border: 1px solid #3a3a3a; border-radius: 6px; }"));
    m_Fitem->setFont(uiFont(20));
    m_Fitem->setStyleSheet(QStringLiteral("color: #ffff43; background: transparent;"));
    m_Fitem->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_Fitem->setFixedHeight(48);
    m_Fmemo->setFont(uiFont(14));
    m_Fmemo->setStyleSheet(QStringLiteral("color: #d9d6d6; background: transparent;"));
    m_Fmemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Fmemo->setWordWrap(true);
    // The box and both labels pass presses through, so mousePressEvent sees a click wherever it
    // lands.
    for (QLabel *label : {m_Fitem, m_Fmemo})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *texts = new QVBoxLayout(m_box);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_Fitem);
    texts->addWidget(m_Fmemo);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_box, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Applies the margins once with the initial offset of 0; setTopOffice applies them again.
    layoutTexts();

    setCursor(Qt::PointingHandCursor);
    // Opacity is 0 before show, so the first frame is invisible and fadeTo raises it over fadeMs.
    setOpacity(this, 0.0);
    show();
    raise();
    fadeTo(this, 1.0, fadeMs);
}

void THelpView::setTopOffice(int offset)
{
    m_FTopOffice = offset;
    layoutTexts();
}

// The top margin is the offset plus 12, so an offset of 32 puts the box 44 px down; the sides and
// bottom use sideMargin.
void THelpView::layoutTexts()
{
    // The box sits below the owner's bar; the body keeps its own margins below the title:
    // left 24, top 24, right 24, bottom 25.
    layout()->setContentsMargins(sideMargin, m_FTopOffice + 12, sideMargin, sideMargin);
    m_Fmemo->setContentsMargins(24, 24, 24, 25);
}

void THelpView::SetTxt(const QString &text)
{
    // Any of the three line-break forms splits: "a\r\nb\nc" gives the title "a" and the body
    // "b\nc". split always returns at least one entry, so takeFirst has one even for empty text.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    m_Fitem->setText(lines.takeFirst());
    m_Fmemo->setText(lines.join(QLatin1Char('\n')));
    // One-line text leaves the body empty and hidden, so its margins add no space under the title.
    m_Fmemo->setVisible(!m_Fmemo->text().isEmpty());
}

QString THelpView::title() const { return m_Fitem->text(); }

QString THelpView::body() const { return m_Fmemo->text(); }

void THelpView::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 0xd0)); }

void THelpView::resizeEvent(QResizeEvent *event)
{
    // The box is at most 640 px wide, otherwise the width less both side margins: a 500 px overlay
    // gives a 460 px box.
    m_box->setFixedWidth(qMin(widestBox, width() - 2 * sideMargin));
    AnchoredPanel::resizeEvent(event);
}

void THelpView::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps the press from reaching the owner.
    event->accept();
    HelpViewClick();
}

void THelpView::HelpViewClick()
{
    // Clicks during the fade-out return here, so only one animation, one closed and one
    // deleteLater happen.
    if (m_closing)
        return;
    m_closing = true;
    connect(fadeTo(this, 0.0, fadeMs), &QAbstractAnimation::finished, this, [this] {
        emit closed();
        // Deletion is deferred, so receivers of closed can still use the view while the signal
        // runs.
        deleteLater();
    });
}
