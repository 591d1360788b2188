#include "cover/CoverPicture.h"

#include <QPainter>
#include <QTextOption>

QSize coverSize(const TRunPram &run) { return QSize(run.FM_W == 0 ? 500 : run.FM_W, run.FM_H == 0 ? 800 : run.FM_H); }

QImage FitToCoverSize(const QImage &source, const TRunPram &run)
{
    const QSize size = coverSize(run);
    if (source.isNull() || size.isEmpty())
        return QImage();
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), source);
    return target;
}

QFont bookTitleFont()
{
    // Families are tried in order; the first is what fonts-noto-cjk installs.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("Microsoft YaHei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(50);
    return font;
}

QImage DrawBookTitle(const QImage &picture, const MobiParm &parm)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    const QSize size = coverSize(parm.RunPram);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(bookTitleFont());
    painter.setPen(QColor(0xFF000000u));
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    // Chinese titles wrap between any two characters; a long Latin word is broken rather than cut off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(0, 50, size.width(), size.height() - 50), parm.BookPram.BookName, option);
    return result;
}

QImage defaultCover()
{
    // Decoded once: every dropped file draws its title on it, on the interface thread.
    static const QImage picture(QStringLiteral(":/default-cover.png"));
    return picture;
}

QImage DefaultCoverWithTitle(const MobiParm &parm) { return DrawBookTitle(defaultCover(), parm); }
