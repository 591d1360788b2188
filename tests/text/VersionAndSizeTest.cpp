/*
 * Tests FormatSize, which picks bytes, KB, MB, GB or TB by powers of 1024 and shows two decimals
 * above bytes. Also tests IsNewVersion, which compares dotted versions part by part.
 */
#include "text/FormatSize.h"
#include "text/Version.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(FormatSizeTest, PicksTheUnit)
{
    EXPECT_EQ(FormatSize(0), QStringLiteral("0 bytes"));
    EXPECT_EQ(FormatSize(1023), QStringLiteral("1023 bytes"));
    EXPECT_EQ(FormatSize(1536), QStringLiteral("1.50 KB"));
    EXPECT_EQ(FormatSize(5 * 1024 * 1024 + 1024 * 512), QStringLiteral("5.50 MB"));
    EXPECT_EQ(FormatSize(3LL << 30), QStringLiteral("3.00 GB"));
    EXPECT_EQ(FormatSize(1LL << 40), QStringLiteral("1.00 TB"));
    EXPECT_EQ(FormatSize(-5), QStringLiteral("-5 bytes"));
}

TEST(VersionTest, OwnVersionHasFourParts)
{
    EXPECT_EQ(GetAppVersion().split(QLatin1Char('.')).size(), 4);
    EXPECT_FALSE(IsNewVersion(GetAppVersion()));
}

TEST(VersionTest, ComparesPartsAsNumbers)
{
    const QString own = QStringLiteral("2.3.0.0");
    // Parts compare as numbers, so 10 is above 3. A trailing space, a part that is not a number,
    // or an empty string gives false. A space after a dot and an extra fifth part still count as
    // newer.
    EXPECT_TRUE(IsNewVersion(QStringLiteral("2.10.0.0"), own));
    EXPECT_FALSE(IsNewVersion(QStringLiteral("2.3.0.0 "), own));
    EXPECT_FALSE(IsNewVersion(QStringLiteral("2.2.9.9"), own));
    EXPECT_TRUE(IsNewVersion(QStringLiteral("2.3.0.1"), own));
    EXPECT_TRUE(IsNewVersion(QStringLiteral("2. 4"), own));
    EXPECT_TRUE(IsNewVersion(QStringLiteral("2.3.0.0.1"), own));
    EXPECT_FALSE(IsNewVersion(QStringLiteral("2.x.0.0"), own));
    EXPECT_FALSE(IsNewVersion(QString(), own));
}

} // namespace
