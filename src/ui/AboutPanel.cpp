#include "ui/AboutPanel.h"

#include "text/Version.h"
#include "ui/BaseBut.h"
#include "ui/Fade.h"
#include "ui/UiLook.h"

#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

constexpr QSize boxSize{440, 300};

QLabel *line(const QString &text, int pixelSize, const QString &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutPanel::AboutPanel(QWidget *window)
    : AnchoredPanel(window, QMargins(1, 33, 1, 1))
    , m_box(new QWidget(this))
{
    setObjectName(QStringLiteral("ZFBBox1"));
    setAttribute(Qt::WA_NoMousePropagation);

    m_box->setObjectName(QStringLiteral("AboutBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#AboutBox { background: #2a2a2a; border-radius: 6px; }"));
    m_box->resize(boxSize);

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
    layout->addWidget(line(QStringLiteral("许可证：见随程序发布的许可文件"), 13, QStringLiteral("#a9a6a6"), m_box));
    layout->addWidget(line(QStringLiteral("问题反馈：请在项目仓库的问题页提交"), 13, QStringLiteral("#a9a6a6"), m_box));
    layout->addStretch(1);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);

    setOpacity(this, 0.0);
    show();
    raise();
    fadeTo(this, 1.0, 300);
}

void AboutPanel::closePanel()
{
    if (m_closing)
        return;
    m_closing = true;
    connect(fadeTo(this, 0.0, 300), &QAbstractAnimation::finished, this, &QObject::deleteLater);
}

void AboutPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0xb0));
    paintSoftShadow(painter, QRectF(m_box->geometry()), 6);
}

void AboutPanel::resizeEvent(QResizeEvent *event)
{
    m_box->move((width() - boxSize.width()) / 2, (height() - boxSize.height()) / 2);
    AnchoredPanel::resizeEvent(event);
}
