/*
 * Supplies the shared look: a cached interface font family, icon pixmaps tinted to one colour and
 * cached, a layered drop shadow, single-colour areas, and the palette with the application-wide
 * style sheet. applyQuirnLook installs the font, a dark palette, the style sheet and the window
 * icon on the application. uiFont's family is resolved on its first call and reused afterwards.
 */
#include "ui/UiLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {

QString uiFontFamily()
{
    // The static's initialiser runs only on the first call, so the font database is scanned once.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        // These families are tried in order. Failing all of them, the first family listing
        // Simplified Chinese among its writing systems is taken, and the generic sans-serif name
        // comes last.
        for (const QString &wanted : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback")}) {
            if (families.contains(wanted))
                return wanted;
        }
        for (const QString &candidate : families) {
            if (QFontDatabase::writingSystems(candidate).contains(QFontDatabase::SimplifiedChinese))
                return candidate;
        }
        return QStringLiteral("sans-serif");
    }();
    return family;
}

const char *const styleSheet = R"(
QToolTip { color: #f0f0f0; background: #2a2a2a; border: 1px solid #3c9afe; padding: 3px 6px; }
QLineEdit { color: #f0f0f0; background: rgba(255, 255, 255, 26); border: 1px solid #5a5858;
            border-radius: 3px; padding: 1px 4px; selection-background-color: #008cb9; }
QLineEdit:focus { border-color: #3c9afe; }
QLineEdit:disabled { color: #7d7b7b; background: rgba(255, 255, 255, 8); border-color: #454343; }
QComboBox { color: #f0f0f0; background: rgba(255, 255, 255, 26); border: 1px solid #5a5858;
            border-radius: 3px; padding: 1px 18px 1px 6px; }
QComboBox:hover { border-color: #3c9afe; }
QComboBox::drop-down { border: none; width: 16px; }
QComboBox::down-arrow { image: url(:/icons/dropdown.svg); width: 10px; height: 10px; }
QComboBox QAbstractItemView { color: #f0f0f0; background: #2a2a2a; border: 1px solid #3c9afe;
                              selection-background-color: #008cb9; outline: none; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }
QScrollBar::handle:vertical { background: rgba(255, 255, 255, 70); border-radius: 4px; min-height: 30px; }
QScrollBar::handle:vertical:hover { background: rgba(255, 255, 255, 120); }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }
QScrollBar::handle:horizontal { background: rgba(255, 255, 255, 70); border-radius: 4px; min-width: 30px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QPlainTextEdit { color: #f8f7f7; background: transparent; border: none; }
)";

} // namespace

QFont uiFont(int pixelSize)
{
    QFont font(uiFontFamily());
    font.setPixelSize(pixelSize);
    // The style hint lets Qt fall back to a sans-serif face when the family cannot be matched.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QPixmap iconPixmap(const QString &name, int size, const QColor &color)
{
    // The cache lives for the whole program, is keyed on name, size and colour, and is never
    // emptied.
    static QHash<QString, QPixmap> cache;
    // For example, a 16 px opaque white icon named x is keyed as x/16/4294967295.
    const QString key = QStringLiteral("%1/%2/%3").arg(name).arg(size).arg(color.rgba());
    if (const auto cached = cache.constFind(key); cached != cache.cend())
        return *cached;
    // Without an application object the pixmap is rendered at ratio 1.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap picture = QIcon(QStringLiteral(":/icons/%1.svg").arg(name)).pixmap(QSize(size, size), ratio);
    {
        // The painter lives in its own scope, so painting has ended before the pixmap is cached
        // and returned.
        QPainter painter(&picture);
        // SourceIn keeps each pixel's alpha and replaces its colour. Every opaque or partly
        // covered pixel therefore takes color at its original coverage.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(picture.rect(), color);
    }
    cache.insert(key, picture);
    return picture;
}

QPixmap appIconPixmap(int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    return QIcon(QStringLiteral(":/quirn.svg")).pixmap(QSize(size, size), ratio);
}

void paintSoftShadow(QPainter &painter, const QRectF &box, qreal radius, qreal strength)
{
    constexpr int spread = 10;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shadow is offset 2 px right and down from the box.
    const QRectF shifted = box.translated(2, 2);
    for (int step = spread; step > 0; --step) {
        // Rings run from the widest (step 10) to the tightest (step 1). With strength 1, alpha
        // goes from int(1.4) = 1 on the outer ring up to 14 on the inner one, and the stacked
        // rings darken toward the box.
        const int alpha = int(strength * 14 * (spread - step + 1) / spread);
        painter.setBrush(QColor(0, 0, 0, alpha));
        painter.drawRoundedRect(shifted.adjusted(-step, -step, step, step), radius + step, radius + step);
    }
    painter.restore();
}

QWidget *filledArea(const QString &name, const QString &colour, QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setObjectName(name);
    // A plain QWidget paints its style-sheet background only with WA_StyledBackground.
    area->setAttribute(Qt::WA_StyledBackground);
    // For example, name pane and colour #222 give the rule #pane { background: #222; }.
    area->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(name, colour));
    return area;
}

void applyQuirnLook(QApplication &app)
{
    app.setFont(uiFont(13));
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, QColor(0x3a, 0x33, 0x33));
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Button, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x8c, 0xb9));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::ToolTipText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x98, 0x98));
    app.setPalette(palette);
    // The style sheet is applied after the palette, and its rules override the palette for the
    // controls it names.
    app.setStyleSheet(QString::fromLatin1(styleSheet));
    app.setWindowIcon(QIcon(QStringLiteral(":/quirn.svg")));
}

QString sidePanelStyle()
{
    // Meant for a panel's own setStyleSheet, so these rules reach only that panel and its
    // children.
    return QStringLiteral(
        "QLabel, QCheckBox { color: #e6e6e6; }"
        "QCheckBox::indicator { width: 13px; height: 13px; border: 1px solid #8a8585; border-radius: 2px;"
        "  background: #4a4545; }"
        "QCheckBox::indicator:checked { background: #037dd3; border-color: #7fc1ff; }"
        "QLineEdit { background: #4a4545; color: #f0f0f0; border: 1px solid #5f5a5a; border-radius: 3px;"
        "  padding: 3px 6px; selection-background-color: #037dd3; }"
        "QPushButton { background: #4a4545; color: #f0f0f0; border: none; border-radius: 3px; padding: 5px 12px; }"
        "QPushButton:hover { background: #037dd3; }"
        "QPushButton:disabled { color: #8a8585; }"
        "QTreeWidget, QListWidget { background: #262424; color: #e6e6e6; border: none; }"
        "QHeaderView::section { background: #3b3a3a; color: #cfcfcf; border: none; padding: 3px; }"
        "QTreeWidget::item:selected, QListWidget::item:selected { background: #037dd3; color: white; }");
}
