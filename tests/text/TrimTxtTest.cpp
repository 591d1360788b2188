/*
 * Tests TrimTxt and DelWordCount. The cases show trimming removing ASCII spaces, tabs, CR,
 * ideographic spaces and U+E5E5 at both ends, except that a trailing ideographic space after text
 * stays when allSpaces is false. With allSpaces true, every such space inside the text goes too.
 * trimTxtView must agree with TrimTxt whenever allSpaces is false.
 */
#include "text/TrimTxt.h"

#include <gtest/gtest.h>

namespace {

struct TrimCase {
    const char16_t *text;
    bool allSpaces;
    const char16_t *expected;
};

// Lets gtest show a failing parameter by its text and flag.
void PrintTo(const TrimCase &c, std::ostream *out)
{
    *out << '"' << QString::fromUtf16(c.text).toStdString() << "\" allSpaces=" << c.allSpaces;
}

class TrimTxtTest : public testing::TestWithParam<TrimCase> { };

TEST_P(TrimTxtTest, Trims)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QString expected = QString::fromUtf16(GetParam().expected);
    EXPECT_EQ(TrimTxt(text, GetParam().allSpaces), expected);
    if (!GetParam().allSpaces) {
        EXPECT_EQ(trimTxtView(text).toString(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimTxtTest,
                         testing::Values(TrimCase{u" \u3000\u3000第一章 ", false, u"第一章"},
                                         TrimCase{u"\u3000", false, u""}, TrimCase{u"正文\u3000", false, u"正文\u3000"},
                                         TrimCase{u"\uE5E5 \t正文\r", false, u"正文"},
                                         TrimCase{u"第 一\u3000章", true, u"第一章"},
                                         TrimCase{u"\u3000a\uE5E5b\u3000", true, u"ab"}, TrimCase{u"", false, u""}));

TEST(DelWordCountTest, RemovesEveryTagWithoutTrimming)
{
    EXPECT_EQ(DelWordCount(QStringLiteral("第一章 开始 字数:3021")), QStringLiteral("第一章 开始 "));
    // Every 字数: tag is removed together with its digits, wherever it sits: both the leading 1 and
    // the trailing 22 go.
    EXPECT_EQ(DelWordCount(QStringLiteral("字数:1a字数:22")), QStringLiteral("a"));
    EXPECT_EQ(DelWordCount(QStringLiteral("字数：12")), QStringLiteral("字数：12")); // full-width colon stays
}

} // namespace
