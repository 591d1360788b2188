/*
 * A progress overlay for long jobs: a dark veil over the window below its title bar, with a box
 * holding a message, a progress bar and buttons, plus an optional log below it. Text, showMessage,
 * PBShow, showPercent, Memo and Close record their value and hand the work to the interface thread
 * through handOver, under the stop token given to Create. The overlay fades in and calls HideWeb
 * on the window. After the fade-out that closeNow starts, it passes that answer to ReShowWeb,
 * emits closed and deletes itself. While a hold is on, Close waits for endHold.
 */
#include "ui/RunView.h"

#include "jobs/HandOver.h"
#include "ui/BaseBut.h"
#include "ui/Fade.h"
#include "ui/FlatProgressBar.h"
#include "ui/MessageText.h"
#include "ui/UiLook.h"
#include "ui/WebGuard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QThread>

namespace {

constexpr int titleBarHeight = 32;
constexpr QSize boxSize{360, 130};
// The bar's place at the base box size; layoutBox shifts it sideways by half of any extra width.
constexpr QRect barRect{40, 30, 240, 26};
constexpr int messageHeight = 32;
constexpr int textPadding = 16;
constexpr int windowMargin = 20;
constexpr int memoGap = 8;
constexpr int memoHeight = 142;
constexpr QSize buttonSize{105, 26};
constexpr int fadeMs = 200;

TBaseBut *boxButton(QWidget *parent, const QString &caption)
{
    auto *button = new TBaseBut(parent, caption);
    button->resize(buttonSize);
    button->setRadius(3);
    button->hide();
    return button;
}

} // namespace

TRunView::TRunView(QWidget *window)
    : AnchoredPanel(window, QMargins(0, titleBarHeight, 0, 0))
    , m_box(new QWidget(this))
    , m_PB(new FlatProgressBar(barRect.width(), m_box))
    , m_ShowTxt(new MessageText(QStringLiteral("准备"), 18, m_box))
    , m_ButBox_OK(boxButton(m_box, QStringLiteral("确   定")))
    , m_ButBox_Colse(boxButton(m_box, QStringLiteral("取   消")))
{
    setObjectName(QStringLiteral("RunView"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);

    // The overlay paints the box and its shadow: graphics effects must not nest inside the
    // overlay's fade.
    m_box->setObjectName(QStringLiteral("RunViewBox"));
    m_box->resize(boxSize);

    // The bar with its percentage at (287, 30) to its right.
    m_PB->setGeometry(barRect.x(), barRect.y(), 287 + 72 - barRect.x(), barRect.height());
    m_PB->hide();
    m_ShowTxt->setGeometry(textPadding, (boxSize.height() - messageHeight) / 2, boxSize.width() - 2 * textPadding,
                           messageHeight);

    // OK answers true. Cancel first runs any action set by showMessageWithAction, then answers
    // false. Both start the fade-out.
    connect(m_ButBox_OK, &QAbstractButton::clicked, this, [this] {
        emit answered(true);
        closeNow();
    });
    connect(m_ButBox_Colse, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
        emit answered(false);
        closeNow();
    });

    // Kept so that the closing fade can hand it back to ReShowWeb.
    m_WebisShow = HideWeb(window);
    setOpacity(this, 0.0);
    show();
    raise();
    setFocus();
    // Once the fade-in ends its effect is dropped, unless closing has begun and the fade-out needs
    // it.
    connect(fadeTo(this, 1.0, fadeMs), &QAbstractAnimation::finished, this, [this] {
        if (!m_closing)
            setGraphicsEffect(nullptr);
    });
}

TRunView *TRunView::Create(QWidget *window, std::stop_token stop)
{
    TRunView *view = nullptr;
    handOver(
        window, [&view, window] { view = new TRunView(window); }, stop);
    // The view stays null when handOver did not run the construction; otherwise the token serves
    // every later hand-over.
    if (view)
        view->m_stop = std::move(stop);
    return view;
}

void TRunView::onUiThread(const std::function<void()> &work) { handOver(this, work, m_stop); }

// A trailing -but asks for OK (mode 1) and -but2 for OK and Cancel (mode 2), and the suffix is
// cut: "Done-but" shows "Done" with OK. The field keeps the full text.
void TRunView::Text(const QString &text)
{
    m_FText = text;
    int mode = 0;
    QString shown = text;
    if (text.endsWith(QLatin1String("-but"))) {
        mode = 1;
        shown.chop(4);
    } else if (text.endsWith(QLatin1String("-but2"))) {
        mode = 2;
        shown.chop(5);
    }
    onUiThread([this, shown, mode] { showText(shown, mode); });
}

void TRunView::showMessage(const UserMessage &message)
{
    // A final message after a held close (a later part of a split book failing) must stay.
    m_closeHeld = false;
    m_FText = taggedText(message);
    // OK gives mode 1, OK and Cancel mode 2, anything else a plain message.
    const int mode = message.buttons == MessageButtons::Ok ? 1 : message.buttons == MessageButtons::OkCancel ? 2 : 0;
    onUiThread([this, text = message.text, mode] { showText(text, mode); });
}

void TRunView::showText(const QString &shown, int mode)
{
    m_ShowTxt->setText(shown);
    // A message with buttons stays at y 32 above them; a plain one is placed by placeMessage after
    // the layout.
    m_ShowTxt->move(m_ShowTxt->x(), messageHeight);
    switch (mode) {
    case 1:
        m_ButBox_OK->show();
        m_ButBox_Colse->hide();
        // Buttons replace the bar at once, without its fade.
        hideBarNow();
        m_ButBox_OK->setFocus();
        break;
    case 2:
        m_ButBox_OK->show();
        m_ButBox_Colse->show();
        hideBarNow();
        m_ButBox_OK->setFocus();
        break;
    default: break;
    }
    layoutBox();
    if (mode == 0)
        placeMessage();
}

void TRunView::placeMessage()
{
    // barRect.bottom() is 55, so under the bar the message starts at y 66; without the bar it is
    // centred in the box.
    const int y = m_PB->isVisible() ? barRect.bottom() + 1 + 10 : (m_box->height() - m_ShowTxt->height()) / 2;
    m_ShowTxt->move(m_ShowTxt->x(), y);
}

void TRunView::layoutBox()
{
    // A message that does not fit on one line widens the box, up to the window, and then
    // wraps over more lines; everything below the message moves down with it.
    const int widest = qMax(boxSize.width(), width() - 2 * windowMargin);
    const int oneLine = m_ShowTxt->sizeFor(QWIDGETSIZE_MAX / 2).width();
    // With a 900 px overlay, widest is 860: a 500 px line asks for 532 px, and a 1000 px line is
    // capped at 860 and wraps.
    const int boxWidth = qBound(boxSize.width(), oneLine + 2 * textPadding, widest);
    const int textHeight = qMax(messageHeight, m_ShowTxt->sizeFor(boxWidth - 2 * textPadding).height());
    // The log below the box takes its room from the message's: box and log stay in the window.
    const int memoRoom = m_Memo1 && !m_Memo1->isHidden() ? memoGap + memoHeight : 0;
    const int tallest = qMax(boxSize.height(), height() - 2 * windowMargin - memoRoom);
    // The box grows by the text's height beyond one 32 px line, capped so box and log fit; below
    // is that growth, which shifts the buttons down.
    const int boxHeight = qMin(boxSize.height() + textHeight - messageHeight, tallest);
    const int below = boxHeight - boxSize.height();
    const int dx = (boxWidth - boxSize.width()) / 2;

    // qMax keeps a box taller than the room from going above the overlay's top.
    m_box->setGeometry((width() - boxWidth) / 2, qMax(0, (height() - boxHeight - memoRoom) / 2), boxWidth, boxHeight);
    m_ShowTxt->setGeometry(textPadding, m_ShowTxt->y(), boxWidth - 2 * textPadding, messageHeight + below);
    m_PB->move(barRect.x() + dx, barRect.y());
    // With an extra action, three buttons sit centred with 12 px gaps. OK alone is centred
    // slightly lower. OK and Cancel keep fixed places moved by half the extra width.
    if (m_extra && !m_extra->isHidden()) {
        constexpr int gap = 12;
        const int left = (boxWidth - 3 * buttonSize.width() - 2 * gap) / 2;
        m_ButBox_OK->move(left, 90 + below);
        m_ButBox_Colse->move(left + buttonSize.width() + gap, 90 + below);
        m_extra->move(left + 2 * (buttonSize.width() + gap), 90 + below);
    } else if (m_ButBox_Colse->isHidden()) {
        m_ButBox_OK->move((boxWidth - buttonSize.width()) / 2, 97 + below);
    } else {
        m_ButBox_OK->move(64 + dx, 90 + below);
        m_ButBox_Colse->move(196 + dx, 90 + below);
    }
    placeMemo();
    update();
}

void TRunView::hideBarNow()
{
    if (m_barAnimation)
        m_barAnimation->stop();
    m_PB->hide();
}

void TRunView::PBShow(bool show)
{
    m_FPBShow = show;
    onUiThread([this, show] { showBar(show); });
}

void TRunView::showBar(bool show)
{
    if (m_barAnimation)
        m_barAnimation->stop();
    // The new group starts from the current position and fade, so a reversal midway carries on
    // from where the old one stopped.
    m_barAnimation = new QParallelAnimationGroup(this);
    auto *move = new QPropertyAnimation(m_ShowTxt, "pos");
    move->setDuration(fadeMs);
    // The message slides to y 60 when the bar comes in and to y 40 when it goes.
    move->setEndValue(QPoint(m_ShowTxt->x(), show ? 60 : 40));
    m_barAnimation->addAnimation(move);
    if (show) {
        m_PB->setFade(0.0);
        m_PB->setVisible(true);
    }
    auto *fade = new QPropertyAnimation(m_PB, "fade");
    fade->setDuration(fadeMs);
    fade->setEndValue(show ? 1.0 : 0.0);
    m_barAnimation->addAnimation(fade);
    QParallelAnimationGroup *group = m_barAnimation;
    // The group is captured because m_barAnimation may point to a newer group by then; only a
    // pointer to this one is cleared.
    connect(group, &QAbstractAnimation::finished, this, [this, group, show] {
        if (!show)
            m_PB->hide();
        group->deleteLater();
        if (m_barAnimation == group)
            m_barAnimation = nullptr;
    });
    m_barAnimation->start();
}

void TRunView::showPercent(int percent)
{
    onUiThread([this, percent] {
        // A percentage arriving while the bar is hidden brings the bar in first.
        if (!m_PB->isVisible()) {
            m_FPBShow = true;
            showBar(true);
        }
        m_PB->setValue(percent);
    });
}

void TRunView::Memo(const QString &line)
{
    m_Fmemo = line;
    onUiThread([this, line] {
        // Few operations keep a log: it is made on first use.
        if (!m_Memo1) {
            m_Memo1 = new QPlainTextEdit(this);
            m_Memo1->setReadOnly(true);
            m_Memo1->setFont(uiFont(12));
            m_Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            m_Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        // Showing the log changes the room the box may take, so the box is laid out again.
        if (m_Memo1->isHidden()) {
            m_Memo1->show();
            layoutBox();
        }
        m_Memo1->appendPlainText(line);
    });
}

void TRunView::Close()
{
    // While a hold is on, Close only notes the request; endHold carries it out, and showMessage
    // drops it so a final message stays.
    if (m_holdClose) {
        m_closeHeld = true;
        return;
    }
    onUiThread([this] { closeNow(); });
}

void TRunView::endHold()
{
    m_holdClose = false;
    // Unlike Close, this calls closeNow directly, without a hand-over.
    if (m_closeHeld)
        closeNow();
}

void TRunView::showMessageWithAction(const QString &text, const QString &caption, std::function<void()> act)
{
    m_FText = text;
    m_action = std::move(act);
    // Cancel takes the action's caption and, when clicked, runs the action before answering false.
    m_ButBox_Colse->setText(caption);
    showText(text, 2);
}

void TRunView::addAction(const QString &caption, std::function<void()> act)
{
    // The extra button is made once; later calls replace its caption and action.
    if (!m_extra) {
        m_extra = boxButton(m_box, caption);
        connect(m_extra, &QAbstractButton::clicked, this, [this] {
            m_extraAction();
            emit answered(false);
            closeNow();
        });
    }
    m_extra->setText(caption);
    m_extraAction = std::move(act);
    m_extra->show();
    layoutBox();
}

void TRunView::closeNow()
{
    // A second close does nothing; m_closing also stops the fade-in's end from dropping the
    // fade-out's effect.
    if (m_closing)
        return;
    m_closing = true;
    // Only after the fade-out do the web view return, closed go out and the overlay delete itself.
    connect(fadeTo(this, 0.0, fadeMs), &QAbstractAnimation::finished, this, [this] {
        ReShowWeb(parentWidget(), m_WebisShow);
        emit closed();
        deleteLater();
    });
}

QString TRunView::shownText() const { return m_ShowTxt->text(); }

bool TRunView::barVisible() const { return m_PB->isVisible(); }

int TRunView::percent() const { return m_PB->value(); }

QString TRunView::percentText() const { return m_PB->percentText(); }

QString TRunView::memoText() const { return m_Memo1 ? m_Memo1->toPlainText() : QString(); }

int TRunView::messageY() const { return m_ShowTxt->y(); }

void TRunView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x70));
    const QRectF box(m_box->geometry());
    // The box is painted here, not by m_box: its shadow, then a 5 px rounded dark card.
    paintSoftShadow(painter, box, 5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff2a2a2au));
    painter.drawRoundedRect(box, 5, 5);
}

void TRunView::resizeEvent(QResizeEvent *event)
{
    // The box is laid out again first, so it follows the new size.
    layoutBox();
    AnchoredPanel::resizeEvent(event);
}

void TRunView::placeMemo()
{
    // The log hangs below the box and is wider than it.
    if (m_Memo1)
        m_Memo1->setGeometry(m_box->x() - 50, m_box->geometry().bottom() + 1 + memoGap, m_box->width() + 100,
                             memoHeight);
}

// Accepting the press keeps it from the widgets behind the veil.
void TRunView::mousePressEvent(QMouseEvent *event) { event->accept(); }
