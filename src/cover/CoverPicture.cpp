/*
 * Builds cover images in stages: coverSize gives the target, FitToCoverSize makes any picture fill
 * it, DrawBookTitle paints the name and author on a copy, and the default cover is a resource
 * picture that DefaultCoverWithTitle fits and then titles.
 */
#include "cover/CoverPicture.h"

#include "text/TrimTxt.h"

#include <QPainter>
#include <QTextOption>

namespace {

// The title starts 50 pixels down, and the author, 30 pixels high, starts 24 pixels below the
// title's bottom.
constexpr int titleTop = 50;
constexpr int authorPixelSize = 30;
constexpr int authorGap = 24;

QFont coverFont(int pixelSize)
{
    // Families are tried in order; the first is what fonts-noto-cjk installs.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Zen Hei"),
                      QStringLiteral("Microsoft YaHei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QSize coverSize(const TRunPram &run) { return QSize(run.FM_W == 0 ? 500 : run.FM_W, run.FM_H == 0 ? 800 : run.FM_H); }

QImage FitToCoverSize(const QImage &source, const TRunPram &run)
{
    const QSize size = coverSize(run);
    if (source.isNull() || size.isEmpty())
        return QImage();
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is cleared before painting.
    target.fill(Qt::transparent);
    // For example, 1000 x 1000 against 500 x 800 scales to 800 x 800 at x = -150, so 150 pixels
    // are cut from each side.
    const QSizeF scaled = QSizeF(source.size()).scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
    const QRectF placed(QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placed, source);
    return target;
}

QFont bookTitleFont() { return coverFont(50); }

QImage DrawBookTitle(const QImage &picture, const MobiParm &parm)
{
    // Converted so QPainter can draw whatever the source format is; a null picture comes back
    // null, with nothing drawn.
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0xFF000000u));
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    // Chinese titles wrap between any two characters; a long Latin word is broken rather than cut off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    const QString title = trimBlanks(parm.BookPram.BookName).toString();
    qreal top = titleTop;
    if (!title.isEmpty()) {
        painter.setFont(bookTitleFont());
        const QRectF room(0, top, result.width(), result.height() - top);
        // The wrapped title's height decides where the author starts, so a title spread over three
        // lines pushes the author down.
        top = painter.boundingRect(room, title, option).bottom() + authorGap;
        painter.drawText(room, title, option);
    }
    const QString author = trimBlanks(parm.BookPram.ZZName).toString();
    // The author is skipped once the title reaches the bottom of the picture.
    if (!author.isEmpty() && top < result.height()) {
        painter.setFont(coverFont(authorPixelSize));
        painter.drawText(QRectF(0, top, result.width(), result.height() - top), author, option);
    }
    return result;
}

QImage defaultCover()
{
    // Decoded once: every dropped file draws its title on it, on the interface thread.
    static const QImage picture(QStringLiteral(":/default-cover.png"));
    return picture;
}

QImage defaultCoverAtSize(const TRunPram &run)
{
    const QImage paper = defaultCover();
    // The fit is skipped when the paper already has the cover size.
    return paper.size() == coverSize(run) ? paper : FitToCoverSize(paper, run);
}

QImage DefaultCoverWithTitle(const MobiParm &parm) { return DrawBookTitle(defaultCoverAtSize(parm.RunPram), parm); }
