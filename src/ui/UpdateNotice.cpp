/*
 * Builds a full-window dimmed overlay holding a fixed 500×300 white box laid out with absolute
 * geometry. paintEvent darkens the whole overlay at half alpha and shades a shadow under the box.
 * resizeEvent keeps the box centred. OK disables itself, fades the overlay out over 300 ms, then
 * emits acknowledged and schedules deletion.
 */
#include "ui/UpdateNotice.h"

#include "ui/BaseBut.h"
#include "ui/Fade.h"
#include "ui/UiLook.h"

#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>

namespace {

constexpr QSize boxSize{500, 300};

QWidget *divider(QWidget *parent, int y)
{
    auto *line = new QWidget(parent);
    // The widget is 3 px tall and inset 8 px on each side; only its top border draws, as a 1 px
    // line.
    line->setGeometry(8, y, boxSize.width() - 16, 3);
    line->setStyleSheet(QStringLiteral("border-top: 1px solid #6d6969;"));
    line->setAttribute(Qt::WA_StyledBackground);
    return line;
}

} // namespace

UpdateNotice::UpdateNotice(QWidget *window, const QString &notes, const QString &version)
    : AnchoredPanel(window, QMargins())
    , m_box(new QWidget(this))
{
    setObjectName(QStringLiteral("UpdateNotice"));
    setProperty("Tag", 8080);
    // Mouse events the overlay does not handle stay with it instead of passing to the window
    // beneath.
    setAttribute(Qt::WA_NoMousePropagation);

    m_box->setObjectName(QStringLiteral("UpdateBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#UpdateBox { background: white; border-radius: 6px; }"));
    m_box->resize(boxSize);

    auto *icon = new QLabel(m_box);
    icon->setPixmap(appIconPixmap(64));
    icon->setGeometry((boxSize.width() - 64) / 2, 8, 64, 64);
    auto *versionLine = new QLabel(QStringLiteral("最新版本：") + version, m_box);
    versionLine->setGeometry(boxSize.width() - 155, 34, 150, 20);
    versionLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    versionLine->setStyleSheet(QStringLiteral("color: #525252;"));
    versionLine->setFont(uiFont(13));
    divider(m_box, 84);
    auto *notesText = new QLabel(notes, m_box);
    notesText->setObjectName(QStringLiteral("UpdateNotes"));
    notesText->setGeometry(5, 100, boxSize.width() - 10, 84);
    notesText->setFont(uiFont(16));
    notesText->setStyleSheet(QStringLiteral("color: #525252; background: transparent;"));
    notesText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notesText->setWordWrap(true);
    // Plain text, so any markup in the notes is shown literally.
    notesText->setTextFormat(Qt::PlainText);
    divider(m_box, boxSize.height() - 64);
    m_ok = new TBaseBut(m_box, QStringLiteral("确    定"));
    // The button is centred horizontally, 10 px above the box's bottom edge.
    m_ok->move((boxSize.width() - m_ok->width()) / 2, boxSize.height() - m_ok->height() - 10);
    connect(m_ok, &QAbstractButton::clicked, this, &UpdateNotice::UPButClick);

    show();
    raise();
}

void UpdateNotice::UPButClick()
{
    // Disabling the button stops a second click from starting another fade and a second
    // acknowledged.
    m_ok->setEnabled(false);
    connect(fadeTo(this, 0.0, 300), &QAbstractAnimation::finished, this, [this] {
        emit acknowledged();
        deleteLater();
    });
}

void UpdateNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x80));
    paintSoftShadow(painter, QRectF(m_box->geometry()), 6);
}

void UpdateNotice::resizeEvent(QResizeEvent *event)
{
    // For example, a 1200×800 overlay puts the box at (350, 250).
    m_box->move((width() - boxSize.width()) / 2, (height() - boxSize.height()) / 2);
    AnchoredPanel::resizeEvent(event);
}
