// Cover composition: fitting, the title overlay and the default cover.

#include "cover/CoverPicture.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Builds a MobiParm with the given title and cover size; 0 x 0 asks the code under test for its
// default size.
MobiParm parmWith(const QString &title, int w = 500, int h = 800)
{
    MobiParm parm;
    parm.BookPram.BookName = title;
    parm.RunPram.FM_W = w;
    parm.RunPram.FM_H = h;
    return parm;
}

// Builds a white ARGB32 premultiplied canvas, 500 x 800 unless another size is given.
QImage blank(QSize size = QSize(500, 800))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Rows that hold dark pixels: the title's ink.
QList<int> inkedRows(const QImage &image)
{
    // A pixel counts as ink when its grey is below 100; each row is listed once, at its first dark
    // pixel.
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

// Counts the columns in [0, limit) that hold at least one ink pixel.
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

// The box around the dark pixels of an image.
QRect inkBox(const QImage &image)
{
    // Stays an empty QRect when no pixel is dark.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The runs of consecutive inked rows: one per line of text.
QList<std::pair<int, int>> inkBands(const QImage &image)
{
    QList<std::pair<int, int>> bands;
    // A row no more than 4 past the current band's end joins that band, so gaps inside a line of
    // glyphs do not split it. For example, rows 50, 52 and 60 give bands (50,52) and (60,60).
    for (int row : inkedRows(image)) {
        if (!bands.isEmpty() && row <= bands.last().second + 4)
            bands.last().second = row;
        else
            bands.append({row, row});
    }
    return bands;
}

} // namespace

TEST(CoverPicture, FitFillsTheCoverKeepingTheAspect)
{
    // A black square in the middle of a 600 x 800 picture stays a square in the middle.
    QImage source = blank(QSize(600, 800));
    QPainter(&source).fillRect(200, 300, 200, 200, Qt::black);
    // Each case gives the cover width and height, the expected size and the square's side. The
    // side shows the picture is scaled by the larger of the two ratios and cropped. For 600 x 900,
    // max(600/600, 900/800) = 1.125, so 200 becomes 225; for 300 x 200, max(0.5, 0.25) gives 100;
    // 0 x 0 gives the 500 x 800 default.
    const std::tuple<int, int, QSize, int> cases[] = {{500, 800, QSize(500, 800), 200},
                                                      {600, 900, QSize(600, 900), 225},
                                                      {0, 0, QSize(500, 800), 200},
                                                      {300, 200, QSize(300, 200), 100}};
    for (const auto &[w, h, size, side] : cases) {
        const QImage fitted = FitToCoverSize(source, parmWith(QString(), w, h).RunPram);
        ASSERT_EQ(fitted.size(), size) << w;
        const QRect square = inkBox(fitted);
        EXPECT_NEAR(square.width(), side, 2) << w;
        EXPECT_NEAR(square.height(), side, 2) << w;
        EXPECT_NEAR(square.center().x(), size.width() / 2, 2) << w;
        EXPECT_NEAR(square.center().y(), size.height() / 2, 2) << w;
        // Filled to the edges: no transparent or blank band.
        EXPECT_EQ(qAlpha(fitted.pixel(0, 0)), 255) << w;
        EXPECT_EQ(qAlpha(fitted.pixel(size.width() - 1, size.height() - 1)), 255) << w;
    }
    // A null picture stays null.
    EXPECT_TRUE(FitToCoverSize(QImage(), TRunPram()).isNull());
}

TEST(CoverPicture, TitleFontHasChineseGlyphs)
{
    // QFontInfo reports the font actually matched, so this checks that a CJK family resolves at 50
    // pixels, not just that one was requested.
    const QFontInfo info(bookTitleFont());
    EXPECT_TRUE(info.family().contains(QLatin1String("CJK"))) << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), 50);
}

TEST(CoverPicture, TitleIsDrawnInBlackFromY50Centred)
{
    const QImage cover = DrawBookTitle(blank(), parmWith(QStringLiteral("书名")));
    const QList<int> rows = inkedRows(cover);
    ASSERT_FALSE(rows.isEmpty());
    // For a one-line title the ink lies from row 50 up to, but not including, row 125.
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
    // At least one pixel must be exactly black, so the colour is black and not only antialiased
    // grey.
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
        // Each extra line adds at least 50 rows, so three lines must span 100 or more rows between
        // the first and last ink.
        EXPECT_GE(rows.last() - rows.first(), (lines - 1) * 50) << title;
    }
}

TEST(CoverPicture, AuthorIsDrawnSmallerUnderTheTitle)
{
    MobiParm parm = parmWith(QStringLiteral("书名"));
    EXPECT_EQ(inkBands(DrawBookTitle(blank(), parm)).size(), 1);
    parm.BookPram.ZZName = QStringLiteral("作者名");
    const QImage cover = DrawBookTitle(blank(), parm);
    const QList<std::pair<int, int>> bands = inkBands(cover);
    ASSERT_EQ(bands.size(), 2);
    const auto [titleTop, titleBottom] = bands[0];
    const auto [authorTop, authorBottom] = bands[1];
    // The author band must start more than 10 rows below the title and be shorter than it, from
    // the smaller size. It must also be centred within 4 pixels of x = 250.
    EXPECT_GT(authorTop, titleBottom + 10);
    EXPECT_LT(authorBottom - authorTop, titleBottom - titleTop);
    EXPECT_NEAR(inkBox(cover.copy(0, authorTop, 500, authorBottom - authorTop + 1)).center().x(), 250, 4);
}

TEST(CoverPicture, TitleRoomFollowsThePicture)
{
    // On a 300-wide picture the title wraps inside those 300 pixels.
    const QImage cover = DrawBookTitle(blank(QSize(300, 800)), parmWith(QStringLiteral("书名书名书名书名书名书名")));
    // The picture keeps its 300 x 800 size, and the twelve-character title needs at least two
    // bands.
    EXPECT_EQ(cover.size(), QSize(300, 800));
    EXPECT_GE(inkBands(cover).size(), 2);
}

TEST(CoverPicture, DefaultCoverIsLightPaperWithRoomAtTheTop)
{
    const QImage paper = defaultCover();
    ASSERT_EQ(paper.size(), QSize(500, 800));
    qint64 sum = 0;
    int darkest = 255;
    // Samples x 40–459 and y 40–299, which is 260 × 420 pixels. The mean grey must be above 215
    // with no pixel below 150, and nothing on the whole paper may count as ink.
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

    // 0 x 0 gives the 500 x 800 default with the title drawn on it.
    const QImage titled = DefaultCoverWithTitle(parmWith(QStringLiteral("红楼梦"), 0, 0));
    EXPECT_EQ(titled.size(), QSize(500, 800));
    EXPECT_FALSE(inkedRows(titled).isEmpty());
    // At another cover size the paper is fitted, not stretched.
    EXPECT_EQ(DefaultCoverWithTitle(parmWith(QStringLiteral("红楼梦"), 600, 900)).size(), QSize(600, 900));
}
