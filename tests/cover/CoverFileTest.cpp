// Saving the cover as cover.png in every mode.

#include "TestSupport.h"

#include "cover/CoverFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage sampleCover()
{
    QImage image(50, 80, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 50; ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 3, 128));
    }
    return image;
}

} // namespace

TEST(CoverFile, EveryModeWritesTheSamePicture)
{
    for (int mode : {0, 1, 2, 3, 9}) {
        TempFolder work;
        const QString target = work.write(QStringLiteral("cover.png"), "stale, not a picture");

        ASSERT_TRUE(SaveCoverFile(sampleCover(), target, mode)) << mode;

        const QImage saved(target);
        ASSERT_FALSE(saved.isNull()) << mode;
        EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32_Premultiplied), sampleCover()) << mode;
        // Written under a temporary name first: nothing else is left beside the picture.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cover.png")});
    }
}

TEST(CoverFile, FailureLeavesNoFile)
{
    for (int mode : {0, 1, 2, 3}) {
        TempFolder work;
        // The folder is a file: nothing can be made in it.
        const QString file = work.write(QStringLiteral("file"), "x");
        EXPECT_FALSE(SaveCoverFile(sampleCover(), file + QStringLiteral("/cover.png"), mode)) << mode;

        // A folder squats on the target name: every route fails.
        work.write(QStringLiteral("cover.png/inner"), "x");
        EXPECT_FALSE(SaveCoverFile(sampleCover(), work.filePath(QStringLiteral("cover.png")), mode)) << mode;
        EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("cover.png"))).isDir()) << mode;

        EXPECT_FALSE(SaveCoverFile(QImage(), work.filePath(QStringLiteral("null.png")), mode)) << mode;
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("null.png")))) << mode;
    }
}
