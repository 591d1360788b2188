// Which picture the EPUB carries as its cover: a JPEG where that is smaller, the PNG where
// the picture is transparent or JPEG would be larger.

#include "output/EpubCover.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Soft gradients and noise, like a photograph or a painted cover.
QImage photograph(QImage::Format format)
{
    QImage image(300, 400, format);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(24));
            image.setPixel(x, y, qRgba(x * 255 / 300, y * 255 / 400, (x + y + noise) % 256, 200));
        }
    }
    return image;
}

// Two flat colours: PNG packs it into far less than JPEG can.
QImage lineArt()
{
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(50, 50, 200, 10, Qt::black);
    return image;
}

} // namespace

TEST(EpubCover, JpegOnlyWhereItIsSmallerAndNothingIsTransparent)
{
    const struct {
        const char *name;
        QImage picture;
        const char *entry;
    } cases[] = {
        {"photograph", photograph(QImage::Format_RGB32), "cover.jpg"},
        {"transparent photograph", photograph(QImage::Format_ARGB32), "cover.png"},
        {"opaque picture saved with an alpha channel", photograph(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32), "cover.jpg"},
        {"line art", lineArt(), "cover.png"},
    };
    for (const auto &c : cases) {
        const QByteArray png = pngOf(c.picture);
        const EpubCover cover = epubCover(png);
        EXPECT_EQ(cover.name, QString::fromLatin1(c.entry)) << c.name;
        const bool jpeg = cover.name.endsWith(QLatin1String(".jpg"));
        EXPECT_EQ(cover.mediaType, jpeg ? QStringLiteral("image/jpeg") : QStringLiteral("image/png")) << c.name;
        if (jpeg) {
            EXPECT_LT(cover.bytes.size(), png.size()) << c.name;
            EXPECT_EQ(QImage::fromData(cover.bytes).size(), c.picture.size()) << c.name;
        } else {
            EXPECT_EQ(cover.bytes, png) << c.name;
        }
    }
}
