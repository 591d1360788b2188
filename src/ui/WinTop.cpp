/*
 * Builds the window's title bar as one fixed 33-pixel row: the app icon, the title label, a
 * stretch, then four icon buttons in the order Wi-Fi, settings, minimise, close. The buttons are
 * only created and handed out through getters, so their clicks are connected by whoever owns the
 * bar. A left press on the bar itself is turned into dragStarted.
 */
#include "ui/WinTop.h"

#include "ui/IconButton.h"
#include "ui/UiLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

WinTop::WinTop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WinTop"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#WinTop { background: #22292a; }"));
    setFixedHeight(33);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(appIconPixmap(23));
    icon->setFixedSize(24, 23);
    // The icon and the title let mouse events pass through, so a press on them reaches
    // mousePressEvent and drags the window just like a press on the bare bar.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_Text1 = new QLabel(this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setFont(uiFont(14));
    m_Text1->setStyleSheet(QStringLiteral("color: white;"));
    m_Text1->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_Wifi = titleButton(QStringLiteral("Wifi"), QStringLiteral("wifi"), 16);
    m_Wifi->setToolTip(QStringLiteral("无线传书"));
    m_ButSet = titleButton(QStringLiteral("ButSet"), QStringLiteral("settings"), 16);
    m_ButSet->setToolTip(QStringLiteral("参数设置"));
    m_Rectangle3 = titleButton(QStringLiteral("Rectangle3"), QStringLiteral("minimise"), 16);
    m_rctngl2 = titleButton(QStringLiteral("rctngl2"), QStringLiteral("close"), 16);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 4, 2);
    layout->setSpacing(0);
    layout->addWidget(icon);
    layout->addSpacing(11);
    layout->addWidget(m_Text1);
    // The stretch takes all spare width, which pushes the buttons against the right edge and
    // leaves the title only its own width.
    layout->addStretch(1);
    for (IconButton *button : {m_Wifi, m_ButSet, m_Rectangle3, m_rctngl2})
        layout->addWidget(button);
}

// Every title button is a child of the bar, 26 by 26, white in both colour states and with glow
// on. The object name lets style sheets and lookups find it.
IconButton *WinTop::titleButton(const QString &name, const QString &icon, int iconSize)
{
    auto *button = new IconButton(icon, iconSize, this);
    button->setObjectName(name);
    button->setGlow(true);
    button->setColors(Qt::white, Qt::white);
    button->setFixedSize(26, 26);
    return button;
}

void WinTop::setTitle(const QString &title) { m_Text1->setText(title); }

QString WinTop::title() const { return m_Text1->text(); }

void WinTop::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts a drag. The event is accepted, so it does not travel on to the
    // parent widget; other buttons go to the base handler.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit dragStarted();
        return;
    }
    QWidget::mousePressEvent(event);
}
