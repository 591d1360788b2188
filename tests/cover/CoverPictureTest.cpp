// Cover composition: fitting, the title overlay and the default cover.

#include "cover/CoverPicture.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

MobiParm parmWith(const QString &title, int w = 500, int h = 800)
{
    MobiParm parm;
    parm.BookPram.BookName = title;
    parm.RunPram.FM_W = w;
    parm.RunPram.FM_H = h;
    return parm;
}

QImage blank(QSize size = QSize(500, 800))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Rows that hold dark pixels: the title's ink.
QList<int> inkedRows(const QImage &image)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

int inkedColumnsLeftOf(const QImage &image, int limit)
{
    int count = 0;
    for (int x = 0; x < limit; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

TEST(CoverPicture, FitStretchesToTheCoverSize)
{
    // Left half red, right half blue: stretching keeps the halves, cropping or
    // letterboxing would not.
    QImage source(100, 100, QImage::Format_RGB32);
    {
        QPainter painter(&source);
        painter.fillRect(0, 0, 50, 100, Qt::red);
        painter.fillRect(50, 0, 50, 100, Qt::blue);
    }
    const std::tuple<int, int, QSize> cases[] = {
        {500, 800, QSize(500, 800)}, {0, 0, QSize(500, 800)}, {300, 200, QSize(300, 200)}};
    for (const auto &[w, h, size] : cases) {
        const QImage fitted = FitToCoverSize(source, parmWith(QString(), w, h).RunPram);
        ASSERT_EQ(fitted.size(), size) << w;
        const int quarter = size.width() / 4;
        for (int y : {0, size.height() / 2, size.height() - 1}) {
            EXPECT_EQ(fitted.pixel(quarter, y), qRgb(255, 0, 0)) << w << "," << y;
            EXPECT_EQ(fitted.pixel(size.width() - quarter, y), qRgb(0, 0, 255)) << w << "," << y;
        }
    }
    EXPECT_TRUE(FitToCoverSize(QImage(), TRunPram()).isNull());
}

TEST(CoverPicture, TitleFontHasChineseGlyphs)
{
    const QFontInfo info(bookTitleFont());
    EXPECT_TRUE(info.family().contains(QLatin1String("CJK"))) << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), 50);
}

TEST(CoverPicture, TitleIsDrawnInBlackFromY50Centred)
{
    const QImage cover = DrawBookTitle(blank(), parmWith(QStringLiteral("书名")));
    const QList<int> rows = inkedRows(cover);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_GE(rows.first(), 50);
    EXPECT_LT(rows.last(), 50 + 75);
    // Centred: as much blank on the left as on the right, within a few pixels.
    int left = 0;
    while (left < 500 && inkedColumnsLeftOf(cover, left + 1) == 0)
        ++left;
    int right = 499;
    while (right > 0 && inkedColumnsLeftOf(cover, right) == inkedColumnsLeftOf(cover, 500))
        --right;
    EXPECT_NEAR(left, 499 - right, 6);
    bool pureBlack = false;
    for (int x = 0; x < 500 && !pureBlack; ++x) {
        for (int y = 50; y < 130 && !pureBlack; ++y)
            pureBlack = cover.pixel(x, y) == qRgb(0, 0, 0);
    }
    EXPECT_TRUE(pureBlack);
}

TEST(CoverPicture, LongTitlesWrapInsideTheCover)
{
    const std::pair<const char *, int> cases[] = {{"这是一个非常非常非常非常非常长的书名", 3},
                                                  {"Supercalifragilisticexpialidocious and more words", 2}};
    for (const auto &[title, lines] : cases) {
        const QImage cover = DrawBookTitle(blank(), parmWith(QString::fromUtf8(title)));
        const QList<int> rows = inkedRows(cover);
        ASSERT_FALSE(rows.isEmpty()) << title;
        EXPECT_GE(rows.last() - rows.first(), (lines - 1) * 50) << title;
    }
}

TEST(CoverPicture, TitleRectangleFollowsTheCoverSize)
{
    // With a 300-wide cover a 500-wide picture keeps its right part free of ink.
    const QImage cover = DrawBookTitle(blank(), parmWith(QStringLiteral("书名书名书名书名"), 300, 800));
    EXPECT_EQ(cover.size(), QSize(500, 800));
    EXPECT_EQ(inkedColumnsLeftOf(cover, 500), inkedColumnsLeftOf(cover, 300));
    EXPECT_GT(inkedColumnsLeftOf(cover, 300), 150);
}

TEST(CoverPicture, DefaultCoverIsLightPaperWithRoomAtTheTop)
{
    const QImage paper = defaultCover();
    ASSERT_EQ(paper.size(), QSize(500, 800));
    qint64 sum = 0;
    int darkest = 255;
    for (int y = 40; y < 300; ++y) {
        for (int x = 40; x < 460; ++x) {
            const int gray = qGray(paper.pixel(x, y));
            sum += gray;
            darkest = qMin(darkest, gray);
        }
    }
    EXPECT_GT(sum / (260 * 420), 215);
    EXPECT_GT(darkest, 150);
    EXPECT_TRUE(inkedRows(paper).isEmpty());

    const QImage titled = DefaultCoverWithTitle(parmWith(QStringLiteral("红楼梦"), 0, 0));
    EXPECT_EQ(titled.size(), QSize(500, 800));
    EXPECT_FALSE(inkedRows(titled).isEmpty());
}
