/*
 * Builds the about overlay: a fixed-width box centred on a translucent dark cover. The box holds
 * the icon, the name with the version, a one-line description, the project facts that are stated,
 * and the list of linked libraries. The constructor lays out the box, fixes its height from the
 * layout and fades the panel in. closePanel fades it out and deletes it once the fade has
 * finished. resizeEvent recentres the box, and paintEvent dims the area and draws a shadow behind
 * the box.
 */
#include "ui/AboutPanel.h"

#include "text/Version.h"
#include "ui/BaseBut.h"
#include "ui/Fade.h"
#include "ui/ProjectInfo.h"
#include "ui/UiLook.h"

#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

// The box never changes width, and its height is computed once from this width, so the wrapped
// lines are measured against it.
constexpr int boxWidth = 480;

// The libraries the program links, with their licences.
const QStringList libraries{
    QStringLiteral("Qt 6（含 Qt WebEngine）— LGPL-3.0"),
    QStringLiteral("libcurl — curl 许可证（MIT 类）"),
    QStringLiteral("zlib — zlib 许可证"),
    QStringLiteral("libdeflate — MIT"),
    QStringLiteral("cpp-httplib — MIT"),
    QStringLiteral("OpenCC — Apache-2.0"),
    QStringLiteral("QtKeychain — BSD-3-Clause"),
    QStringLiteral("HarfBuzz — MIT"),
    QStringLiteral("uchardet — MPL-1.1 / GPL-2.0+ / LGPL-2.1+"),
    QStringLiteral("Fontconfig — MIT 类许可证"),
    QStringLiteral("libqrencode — LGPL-2.1-or-later"),
    QStringLiteral("libpng — libpng 许可证"),
    QStringLiteral("libjpeg-turbo — IJG 许可证与 BSD-3-Clause"),
    QStringLiteral("GNU C 库（iconv）— LGPL-2.1-or-later"),
};

// Makes a centred, wrapping, selectable caption in the interface font; the transparent background
// lets the box's colour show through.
QLabel *line(const QString &text, int pixelSize, const QString &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A line "caption：value" for a project fact; nothing while the fact is not stated.
void addFact(QVBoxLayout *layout, const QString &caption, QStringView value, QWidget *parent)
{
    if (!value.isEmpty())
        layout->addWidget(line(caption + value.toString(), 13, QStringLiteral("#a9a6a6"), parent));
}

} // namespace

AboutPanel::AboutPanel(QWidget *window)
    : AnchoredPanel(window, QMargins(1, 33, 1, 1))
    , m_box(new QWidget(this))
{
    // WA_NoMousePropagation keeps clicks on the cover from passing on to the window beneath it.
    setObjectName(QStringLiteral("ZFBBox1"));
    setAttribute(Qt::WA_NoMousePropagation);

    m_box->setObjectName(QStringLiteral("AboutBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#AboutBox { background: #2a2a2a; border-radius: 6px; }"));
    m_box->setFixedWidth(boxWidth);

    auto *icon = new QLabel(m_box);
    icon->setPixmap(appIconPixmap(72));
    icon->setAlignment(Qt::AlignHCenter);
    m_close = new TBaseBut(m_box, QStringLiteral("关    闭"));
    connect(m_close, &QAbstractButton::clicked, this, &AboutPanel::closePanel);

    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(6);
    layout->addWidget(icon);
    layout->addWidget(line(QStringLiteral("Quirn ") + GetAppVersion(), 22, QStringLiteral("#ffffff"), m_box));
    layout->addWidget(
        line(QStringLiteral("把下载的小说文本制作成 EPUB 和 MOBI 电子书"), 14, QStringLiteral("#d9d6d6"), m_box));
    layout->addSpacing(6);
    addFact(layout, QStringLiteral("许可证："), ProjectInfo::licence, m_box);
    addFact(layout, QStringLiteral("源代码："), ProjectInfo::sourceUrl, m_box);
    addFact(layout, QStringLiteral("问题反馈："), ProjectInfo::issueTrackerUrl, m_box);
    layout->addSpacing(6);
    layout->addWidget(line(QStringLiteral("使用的开源库"), 14, QStringLiteral("#d9d6d6"), m_box));
    layout->addWidget(line(libraries.join(QLatin1Char('\n')), 12, QStringLiteral("#a9a6a6"), m_box));
    layout->addSpacing(10);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    // Word-wrapped labels make the height depend on the width, so heightForWidth at boxWidth gives
    // the height the wrapped text needs; sizeHint is used when the layout reports no such
    // dependence.
    m_box->setFixedHeight(layout->hasHeightForWidth() ? layout->heightForWidth(boxWidth) : layout->sizeHint().height());

    // Opacity is set to 0 before show, so the panel first appears invisible and the fade runs from
    // 0 to 1 over 300 ms.
    setOpacity(this, 0.0);
    show();
    raise();
    fadeTo(this, 1.0, 300);
}

void AboutPanel::closePanel()
{
    // A second click during the fade-out would start another animation and connect a second
    // deleteLater; the flag lets the close run once.
    if (m_closing)
        return;
    m_closing = true;
    connect(fadeTo(this, 0.0, 300), &QAbstractAnimation::finished, this, &QObject::deleteLater);
}

void AboutPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Alpha 0xb0 dims the workspace beneath. The box is a direct child, so its geometry is already
    // in this panel's coordinates for the shadow.
    painter.fillRect(rect(), QColor(0, 0, 0, 0xb0));
    paintSoftShadow(painter, QRectF(m_box->geometry()), 6);
}

void AboutPanel::resizeEvent(QResizeEvent *event)
{
    // qMax keeps the box's top at 0 when the panel is shorter than the box, so the icon stays in
    // view.
    m_box->move((width() - m_box->width()) / 2, qMax(0, (height() - m_box->height()) / 2));
    AnchoredPanel::resizeEvent(event);
}
