// Saving the cover as cover.png in every mode.

#include "TestSupport.h"

#include "cover/CoverFile.h"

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
        MobiParm parm;
        parm.BookPram.WorkDir = work.path();
        parm.RunPram.SaveImageMode = mode;
        const QString target = work.write(QStringLiteral("xml/cover.png"), "stale, not a picture");

        ASSERT_TRUE(SaveCoverFile(sampleCover(), parm)) << mode;

        EXPECT_EQ(coverFilePath(parm.BookPram), target);
        const QImage saved(target);
        ASSERT_FALSE(saved.isNull()) << mode;
        EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32_Premultiplied), sampleCover()) << mode;
    }
}

TEST(CoverFile, FailureLeavesNoFile)
{
    for (int mode : {0, 1, 2, 3}) {
        TempFolder work;
        MobiParm parm;
        parm.RunPram.SaveImageMode = mode;
        // The work directory is a file, so the source tree cannot be made.
        parm.BookPram.WorkDir = work.write(QStringLiteral("file"), "x");
        EXPECT_FALSE(SaveCoverFile(sampleCover(), parm)) << mode;

        // A folder squats on the target name: every route fails.
        parm.BookPram.WorkDir = work.path();
        work.write(QStringLiteral("xml/cover.png/inner"), "x");
        EXPECT_FALSE(SaveCoverFile(sampleCover(), parm)) << mode;
        EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("xml/cover.png"))).isDir()) << mode;

        EXPECT_FALSE(SaveCoverFile(QImage(), work.filePath(QStringLiteral("null.png")), mode)) << mode;
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("null.png")))) << mode;
    }
}
