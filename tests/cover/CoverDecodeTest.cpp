// Decoding pictures for the cover: sizes, failures, and pictures too large to build whole.

#include "cover/CoverDecode.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Serialises an image in the named format into memory. The result of save is not checked, so a
// format that cannot be written yields empty bytes.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Qt::darkGreen has a green of 128, which the fitting test checks at the centre of every decoded
// picture.
QImage filled(int width, int height, QColor colour = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, starting from all ones and inverted at
// the end, as PNG uses for its chunks. 0u - (crc & 1u) is all ones when the low bit is set and
// zero otherwise, so the polynomial is applied only when a 1 bit is shifted out.
quint32 crc32(const char *data, qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small JPEG whose frame header claims 20 000 x 20 000 pixels: the decoder takes it for
// a huge picture whose data ends early.
QByteArray hugeJpeg()
{
    QByteArray bytes = encoded(filled(64, 64), "JPG");
    // In a baseline JPEG frame header the marker and its 2-byte length are followed by a 1-byte
    // precision. The 16-bit big-endian height therefore sits at offset 5 and the width at offset
    // 7.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian<quint16>(20000, bytes.data() + frame + 5);
    qToBigEndian<quint16>(20000, bytes.data() + frame + 7);
    return bytes;
}

// The same for a PNG, with the header's checksum made right again,
QByteArray hugePng()
{
    QByteArray bytes = encoded(filled(64, 64), "PNG");
    // The IHDR width and height are 32-bit big-endian values right after the 4-byte chunk type.
    // The checksum covers that type plus the 13 data bytes and follows them, so it is recomputed
    // over the changed bytes.
    const qsizetype header = bytes.indexOf("IHDR");
    qToBigEndian<quint32>(20000, bytes.data() + header + 4);
    qToBigEndian<quint32>(20000, bytes.data() + header + 8);
    qToBigEndian<quint32>(crc32(bytes.constData() + header, 4 + 13), bytes.data() + header + 4 + 13);
    return bytes;
}

// A GIF whose screen and only image claim 20 000 x 20 000 pixels; its codec cannot scale.
QByteArray hugeGif()
{
    static const char gif[] = "GIF89a\x20\x4E\x20\x4E\x80\x00\x00"
                              "\x00\x00\x00\xFF\xFF\xFF"
                              "\x2C\x00\x00\x00\x00\x20\x4E\x20\x4E\x00"
                              "\x02\x02\x44\x01\x00\x3B";
    // The length is passed explicitly because the literal holds zero bytes; subtracting one drops
    // the terminating NUL.
    return QByteArray(gif, sizeof gif - 1);
}

// A TRunPram with only the cover size changed.
TRunPram coverOf(int width, int height)
{
    TRunPram run;
    run.FM_W = width;
    run.FM_H = height;
    return run;
}

} // namespace

TEST(CoverDecode, PicturesAreFittedAndKeepTheirOwnSize)
{
    const struct {
        const char *name;
        QByteArray bytes;
        TRunPram run;
        QSize original;
        QSize fitted;
    } cases[] = {
        {"small png enlarged", encoded(filled(300, 200), "PNG"), coverOf(500, 800), {300, 200}, {500, 800}},
        {"large jpeg reduced", encoded(filled(1600, 2400), "JPG"), coverOf(500, 800), {1600, 2400}, {500, 800}},
        {"wide bmp, zero size", encoded(filled(900, 100), "BMP"), coverOf(0, 0), {900, 100}, {500, 800}},
        {"ppm to own cover size", encoded(filled(40, 40), "PPM"), coverOf(300, 450), {40, 40}, {300, 450}},
    };
    // The zero-size case shows that 0 x 0 means the 500 x 800 default. The centre pixel keeps
    // darkGreen's green of 128, so the contents survive the resize.
    for (const auto &c : cases) {
        const DecodedPicture picture = decodeCoverPicture(c.bytes, c.run);
        ASSERT_TRUE(picture.ok()) << c.name << ": " << picture.error.toStdString();
        EXPECT_EQ(picture.original, c.original) << c.name;
        EXPECT_EQ(picture.fitted.size(), c.fitted) << c.name;
        EXPECT_EQ(QColor(picture.fitted.pixel(c.fitted.width() / 2, c.fitted.height() / 2)).green(), 128) << c.name;
    }
}

TEST(CoverDecode, WhatIsNoPictureGivesAMessage)
{
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("just some words, no picture")},
        {"cut jpeg header", encoded(filled(50, 50), "JPG").left(20)},
    };
    for (const auto &[name, bytes] : cases) {
        const DecodedPicture picture = decodeCoverPicture(bytes, TRunPram());
        EXPECT_FALSE(picture.ok()) << name;
        EXPECT_FALSE(picture.error.isEmpty()) << name;
    }
    // A missing file gives an error that names its path.
    const DecodedPicture missing = decodeCoverFile(QStringLiteral("/nonexistent/cover.png"), TRunPram());
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains(QStringLiteral("/nonexistent/cover.png")));
}

TEST(CoverDecode, HugePicturesAreReadSmallOrRefused)
{
    // A JPEG is decoded at a fraction of its size straight away; where the whole 1.6 GB
    // picture would have to be built first, the picture is refused with its size.
    const DecodedPicture jpeg = decodeCoverPicture(hugeJpeg(), TRunPram());
    ASSERT_TRUE(jpeg.ok()) << jpeg.error.toStdString();
    // original reports the size the header claims, while fitted is the default 500 x 800 cover.
    // Built whole at 4 bytes a pixel, 20000 × 20000 would take 1 600 000 000 bytes.
    EXPECT_EQ(jpeg.original, QSize(20000, 20000));
    EXPECT_EQ(jpeg.fitted.size(), QSize(500, 800));

    // PNG and GIF cannot be read at a reduced size, so both must fail with a message stating the
    // claimed size.
    for (const QByteArray &bytes : {hugePng(), hugeGif()}) {
        const DecodedPicture picture = decodeCoverPicture(bytes, TRunPram());
        EXPECT_FALSE(picture.ok());
        EXPECT_TRUE(picture.error.contains(QStringLiteral("20000 × 20000"))) << picture.error.toStdString();
    }
}

TEST(CoverDecode, FilesAreReadByContentNotByName)
{
    TempFolder folder;
    // PNG bytes stored under a .txt name must still decode.
    const QString path = folder.write(QStringLiteral("picture.txt"), encoded(filled(20, 30), "PNG"));
    const DecodedPicture picture = decodeCoverFile(path, TRunPram());
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.original, QSize(20, 30));
}
