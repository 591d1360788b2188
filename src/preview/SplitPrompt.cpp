/*
 * Builds the full-frame confirmation panel and animates its opacity. showMessage sets the message
 * and line, stretches the panel over its parent and fades it in. close fades it out, and the
 * animation's finished handler completes the close only while m_open is false, so a prompt
 * reopened during a fade-out stays up. dismiss skips the fade. finishClose resets the text and
 * line and emits closed; OK emits accepted first when a line is carried.
 */
#include "preview/SplitPrompt.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Length of every fade, in and out, in milliseconds.
constexpr int fadeMs = 300;
const QString restingText = QStringLiteral("准备");

QPushButton *promptButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(105, 30);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #008cb9; color: #fcfcfc; border: none; font-size: 16px; }"
                       "QPushButton:hover { background: #3c9afe; }"));
    return button;
}

} // namespace

SplitPrompt::SplitPrompt(QWidget *parent)
    : QWidget(parent)
    , m_Text12(new QLabel(restingText))
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
{
    setObjectName(QStringLiteral("ShowView"));
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("ShowViewBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#ShowViewBox { background: #f2a004; border-radius: 5px; }"));
    box->setFixedSize(440, 200);

    auto *title = new QLabel(QStringLiteral("拆分章节"), box);
    title->setStyleSheet(QStringLiteral("color: #ffffff; font-size: 18px; font-weight: bold;"));
    m_Text12->setObjectName(QStringLiteral("Text12"));
    m_Text12->setTextFormat(Qt::PlainText);
    m_Text12->setWordWrap(true);
    m_Text12->setAlignment(Qt::AlignCenter);
    m_Text12->setStyleSheet(QStringLiteral("color: #ffffff; font-size: 20px;"));
    auto *ok = promptButton(QStringLiteral("确   定"), QStringLiteral("Rectangle6"), box);
    m_cancel = promptButton(QStringLiteral("取  消"), QStringLiteral("Rectangle7"), box);
    QPushButton *cancel = m_cancel;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addSpacing(24);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(title, 0, Qt::AlignHCenter);
    boxLayout->addWidget(m_Text12, 1);
    boxLayout->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box, 0, Qt::AlignCenter);

    m_fade->setDuration(fadeMs);
    // Starts invisible, so the first showMessage fades in from nothing.
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_line != 0)
            emit accepted(m_line);
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &SplitPrompt::close);
    // finished fires after fade-ins too; m_open tells a finished fade-out from a finished fade-in.
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (!m_open)
            finishClose();
    });
    hide();
}

void SplitPrompt::showMessage(const QString &message, int line)
{
    m_open = true;
    // Reset to 0 so that a prompt shown in the middle of a fade-out fades in from nothing.
    m_opacity->setOpacity(0);
    // A parent is required. The panel is stretched over the parent on every call, because the
    // parent may have been resized since the last prompt.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    m_Text12->setText(message);
    m_line = line;
    // A message with nothing to confirm has nothing to cancel.
    m_cancel->setVisible(line != 0);
    fade(1);
}

void SplitPrompt::close()
{
    if (!m_open)
        return;
    m_open = false;
    fade(0);
}

void SplitPrompt::dismiss()
{
    // A hidden panel has nothing to dismiss, and no closed() is emitted.
    if (!isVisible())
        return;
    // Stopped first, so a running fade no longer changes the opacity of the hidden panel.
    m_fade->stop();
    m_open = false;
    finishClose();
}

QString SplitPrompt::message() const { return m_Text12->text(); }

void SplitPrompt::fade(qreal to)
{
    m_fade->stop();
    // Starting from the current opacity keeps a reversed fade smooth: closing at 0.4 fades from
    // 0.4 to 0, still over the full duration.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(to);
    m_fade->start();
}

void SplitPrompt::finishClose()
{
    // closed() comes last, after the panel is hidden and reset, so its receivers see the panel
    // gone.
    m_Text12->setText(restingText);
    m_line = 0;
    hide();
    emit closed();
}

// Fills the whole panel, and so the whole parent, behind the box.
void SplitPrompt::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), QColor(0xcd001017u)); }
