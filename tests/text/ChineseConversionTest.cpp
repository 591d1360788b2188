#include "text/ChineseConversion.h"

#include <gtest/gtest.h>

namespace {

struct ConversionCase {
    ChineseConversion conversion;
    const char *from;
    const char *to;
};

// Sentences checked by hand: each shows what sets its conversion apart (Taiwanese and
// mainland phrases, the Taiwan and Hong Kong forms of 里 and 卫).
TEST(ChineseConversionTest, EachDirectionConvertsAHandCheckedSentence)
{
    const ConversionCase cases[]{
        {ChineseConversion::T2S, "頭髮亂了，我們去理髮店。", "头发乱了，我们去理发店。"},
        {ChineseConversion::S2T, "这个软件的内存里面有数据。", "這個軟件的內存裏面有數據。"},
        {ChineseConversion::S2TW, "卫生部着手调查里面的数据。", "衛生部著手調查裡面的數據。"},
        {ChineseConversion::S2TWP, "这个软件的内存里面有鼠标的数据。", "這個軟體的記憶體裡面有滑鼠的資料。"},
        {ChineseConversion::TW2S, "衛生部著手調查裡面的數據。", "卫生部着手调查里面的数据。"},
        {ChineseConversion::TW2SP, "這個軟體的記憶體裡面有滑鼠的資料。", "这个软件的内存里面有鼠标的数据。"},
        {ChineseConversion::S2HK, "卫生部着手调查。", "衞生部着手調查。"},
        {ChineseConversion::HK2S, "衞生部着手調查。", "卫生部着手调查。"},
        {ChineseConversion::None, "頭髮亂了，头发乱了。", "頭髮亂了，头发乱了。"},
    };
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(chineseConversionName(c.conversion).toStdString());
        EXPECT_EQ(ChineseConverter(c.conversion).convert(QString::fromUtf8(c.from)).toStdString(), c.to);
    }
}

TEST(ChineseConversionTest, NamesReadBackWhateverTheirCase)
{
    for (const ChineseConversion conversion : chineseConversions())
        EXPECT_EQ(chineseConversionFromName(chineseConversionName(conversion).toUpper()), conversion);
    EXPECT_FALSE(chineseConversionFromName(QStringLiteral("t2x")).has_value());
    EXPECT_EQ(chineseConversions().first(), ChineseConversion::None);
}

// Lines are converted in blocks on several threads: every line must land where it was, empty
// lines and lines at block edges included.
TEST(ChineseConversionTest, ManyLinesKeepTheirPlaces)
{
    TextLines lines;
    for (int i = 0; i < 10007; ++i)
        lines.append(i % 3 == 0 ? QString() : QStringLiteral("第%1回 頭髮").arg(i));
    ChineseConverter(ChineseConversion::T2S).convertLines(lines);
    ASSERT_EQ(lines.size(), 10007);
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], i % 3 == 0 ? QString() : QStringLiteral("第%1回 头发").arg(i)) << i;
}

} // namespace
