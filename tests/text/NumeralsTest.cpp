#include "text/Numerals.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char *text;
    int expected;
};

void PrintTo(const NumberCase &c, std::ostream *out) { *out << '"' << c.text << "\" -> " << c.expected; }

class ChnNumToIntTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ChnNumToIntTest, ConvertsAsTheRuleSays)
{
    EXPECT_EQ(ChnNumToInt(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(TypicalAndLimits, ChnNumToIntTest,
                         testing::Values(NumberCase{"十", 10}, NumberCase{"十二", 12}, NumberCase{"二十三", 23},
                                         NumberCase{"一百零五", 105}, NumberCase{"一百一十", 110},
                                         NumberCase{"三千零二十", 3020}, NumberCase{"一千二百三十四", 1234},
                                         NumberCase{"一万二千", 12000}, NumberCase{"三百六十五", 365},
                                         // the rule's known limits
                                         NumberCase{"十万", 10}, NumberCase{"一百十", 100}, NumberCase{"二三", 2},
                                         NumberCase{"一二三", 4}, NumberCase{"百", 1}, NumberCase{"两百", 100},
                                         NumberCase{"一百零", 100}, NumberCase{"", 0}));

class ChnDigitsToIntTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ChnDigitsToIntTest, ConvertsDigitByDigit)
{
    EXPECT_EQ(ChnDigitsToInt(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChnDigitsToIntTest,
                         testing::Values(NumberCase{"一〇五", 105}, NumberCase{"〇", 0}, NumberCase{"二零", -1},
                                         NumberCase{"九九九九九九九九九九", -1}, NumberCase{"二一四七四八三六四七", 2147483647},
                                         NumberCase{"12", -1}));

TEST(IsChnNumTest, AcceptsNumeralsAndAsciiDigitsOnly)
{
    EXPECT_TRUE(IsChnNum(QStringLiteral("一百零五")));
    EXPECT_TRUE(IsChnNum(QStringLiteral("12")));
    EXPECT_TRUE(IsChnNum(QStringLiteral("　十二 ")));
    EXPECT_TRUE(IsChnNum(QStringLiteral("3十")));
    EXPECT_FALSE(IsChnNum(QStringLiteral("\uFF11\uFF12")));
    EXPECT_FALSE(IsChnNum(QStringLiteral("两百")));
    EXPECT_FALSE(IsChnNum(QString()));
    EXPECT_FALSE(IsChnNum(QStringLiteral("　")));
}

TEST(IsChnNumCharsTest, KnowsTheNumeralSet)
{
    EXPECT_TRUE(IsChnNumChars(QStringLiteral("零〇一二三四五六七八九十百千万")));
    EXPECT_TRUE(IsChnNumChars(QString()));
    EXPECT_FALSE(IsChnNumChars(QStringLiteral("12")));
    EXPECT_FALSE(IsChnNumChars(QStringLiteral("一 二")));
}

} // namespace
