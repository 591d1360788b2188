/*
 * Covers the window below its title bar with a dark veil and a centred box holding the question, a
 * password field and OK and Cancel buttons. OK and Return in the field both emit accepted with the
 * typed text. Cancel emits cancelled. Either way the prompt schedules its own deletion. The
 * constructor shows and raises the prompt and focuses the field, so creating one is enough to ask.
 */
#include "ui/PasswordPrompt.h"

#include "ui/BaseBut.h"
#include "ui/UiLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int titleBarHeight = 33;

} // namespace

PasswordPrompt::PasswordPrompt(const QString &question, QWidget *window)
    : AnchoredPanel(window, QMargins(0, titleBarHeight, 0, 0))
    , m_box(new QWidget(this))
    , m_field(new QLineEdit(m_box))
    , m_ok(new TBaseBut(m_box, QStringLiteral("确   定")))
{
    setObjectName(QStringLiteral("PasswordPrompt"));
    // Mouse events the overlay does not handle stay here instead of propagating to the window
    // behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    m_box->setFont(uiFont(15));
    m_box->setStyleSheet(QStringLiteral("QLabel { color: white; } QLineEdit { color: #013C66; background: white; "
                                        "border: 1px solid #B9C9D6; border-radius: 2px; min-height: 26px; }"));
    auto *label = new QLabel(question, m_box);
    label->setWordWrap(true);
    m_field->setObjectName(QStringLiteral("password"));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setMinimumWidth(300);
    auto *cancel = new TBaseBut(m_box, QStringLiteral("取   消"));
    for (TBaseBut *button : {m_ok, cancel})
        button->setFixedSize(105, 26);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    auto *centre = new QVBoxLayout(this);
    centre->addWidget(m_box, 0, Qt::AlignCenter);

    // One handler serves the button and Return; deleteLater waits for the event loop, so receivers
    // of accepted still run while the prompt exists.
    const auto accept = [this] {
        emit accepted(m_field->text());
        deleteLater();
    };
    connect(m_ok, &QAbstractButton::clicked, this, accept);
    connect(m_field, &QLineEdit::returnPressed, this, accept);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        emit cancelled();
        deleteLater();
    });
    show();
    raise();
    m_field->setFocus();
}

void PasswordPrompt::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x90));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff2a2a2au));
    // The box has no background of its own; its dark rounded card is drawn here at the box's
    // geometry, over the translucent veil.
    painter.drawRoundedRect(QRectF(m_box->geometry()), 5, 5);
}
