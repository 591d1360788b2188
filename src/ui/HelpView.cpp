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

} // namespace

THelpView::THelpView(QWidget *owner)
    : AnchoredPanel(owner, QMargins())
    , m_Fitem(new QLabel(this))
    , m_Fmemo(new QLabel(this))
{
    m_Fitem->setFont(uiFont(20));
    m_Fitem->setStyleSheet(QStringLiteral("color: #ffff43; background: transparent;"));
    m_Fitem->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_Fitem->setFixedHeight(48);
    m_Fmemo->setFont(uiFont(14));
    m_Fmemo->setStyleSheet(QStringLiteral("color: #d9d6d6; background: transparent;"));
    m_Fmemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Fmemo->setWordWrap(true);
    for (QLabel *label : {m_Fitem, m_Fmemo})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_Fitem);
    layout->addWidget(m_Fmemo, 1);
    layoutTexts();

    setCursor(Qt::PointingHandCursor);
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

void THelpView::layoutTexts()
{
    // The body keeps its own margins below the title: left 24, top 24, right 24, bottom 25.
    layout()->setContentsMargins(0, m_FTopOffice, 0, 0);
    m_Fmemo->setContentsMargins(24, 24, 24, 25);
}

void THelpView::SetTxt(const QString &text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    m_Fitem->setText(lines.takeFirst());
    m_Fmemo->setText(lines.join(QLatin1Char('\n')));
}

QString THelpView::title() const { return m_Fitem->text(); }

QString THelpView::body() const { return m_Fmemo->text(); }

void THelpView::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 0xd0)); }

void THelpView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    HelpViewClick();
}

void THelpView::HelpViewClick()
{
    if (m_closing)
        return;
    m_closing = true;
    connect(fadeTo(this, 0.0, fadeMs), &QAbstractAnimation::finished, this, [this] {
        emit closed();
        deleteLater();
    });
}
