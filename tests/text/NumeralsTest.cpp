/*
 * Pins the numeral parsers, where -1 marks any text that breaks the form. ChnNumToInt reads
 * positional numerals ("一百零五" is 105, "一百一" is 101 here). "二十一亿" fits in an int but "二十二亿" (2 200
 * 000 000) exceeds 2 147 483 647 and fails. ChnDigitsToInt reads digit by digit and accepts
 * full-width digits but not ASCII ones or 十. IsChnNum allows surrounding blanks and ASCII digits,
 * while IsChnNumChars allows only the numeral set itself.
 */
#include "text/Numerals.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char *text;
    int expected;
};

// Gives each parameter a readable name in googletest's failure output.
void PrintTo(const NumberCase &c, std::ostream *out) { *out << '"' << c.text << "\" -> " << c.expected; }

class ChnNumToIntTest : public testing::TestWithParam<NumberCase> { };

TEST_P(ChnNumToIntTest, ConvertsAsTheRuleSays)
{
    EXPECT_EQ(ChnNumToInt(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// The second group expects -1 for repeated or misordered units, a digit run before a unit,
// overflow, trailing non-numerals and empty text.
INSTANTIATE_TEST_SUITE_P(
    Positional, ChnNumToIntTest,
    testing::Values(NumberCase{"十", 10}, NumberCase{"十二", 12}, NumberCase{"二十三", 23}, NumberCase{"一百零五", 105},
                    NumberCase{"一百一十", 110}, NumberCase{"一百十", 110}, NumberCase{"百", 100},
                    NumberCase{"三千零二十", 3020}, NumberCase{"一千二百三十四", 1234}, NumberCase{"一万二千", 12000},
                    NumberCase{"三百六十五", 365}, NumberCase{"十万", 100000}, NumberCase{"十万八千", 108000},
                    NumberCase{"二十万零三", 200003}, NumberCase{"三亿零五万", 300050000}, NumberCase{"一百一", 101},
                    NumberCase{"一百二", 102}, NumberCase{"两百二十一", 221}, NumberCase{"兩百二十一", 221},
                    NumberCase{"三萬零五", 30005}, NumberCase{"一億兩千萬", 120000000}, NumberCase{"一千零一十", 1010},
                    NumberCase{"二十一亿", 2100000000},
                    // numbers that break the rules of the form
                    NumberCase{"百百", -1}, NumberCase{"十千", -1}, NumberCase{"一二百", -1}, NumberCase{"一○五十", -1},
                    NumberCase{"二十二亿", -1}, NumberCase{"万亿", -1}, NumberCase{"一百个", -1}, NumberCase{"", -1}));

class ChnDigitsToIntTest : public testing::TestWithParam<NumberCase> { };

TEST_P(ChnDigitsToIntTest, ConvertsDigitByDigit)
{
    EXPECT_EQ(ChnDigitsToInt(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// Ten nines overflow an int and give -1, while the ten digits of 2147483647 are accepted exactly.
INSTANTIATE_TEST_SUITE_P(Cases, ChnDigitsToIntTest,
                         testing::Values(NumberCase{"一二三", 123}, NumberCase{"一零零", 100},
                                         NumberCase{"一〇四二", 1042}, NumberCase{"二○", 20}, NumberCase{"零零七", 7},
                                         NumberCase{"两一", 21}, NumberCase{"１２３６", 1236}, NumberCase{"〇", 0},
                                         NumberCase{"九九九九九九九九九九", -1},
                                         NumberCase{"二一四七四八三六四七", 2147483647}, NumberCase{"12", -1},
                                         NumberCase{"一十", -1}));

TEST(IsChnNumTest, AcceptsNumeralsAndDigits)
{
    // Mixed ASCII and numerals ("3十") pass, as do surrounding ideographic or ASCII blanks.
    for (const char *text : {"一百零五", "12", "　十二 ", "3十", "一○", "两百", "三亿", "\uFF11\uFF12", "零〇"})
        EXPECT_TRUE(IsChnNum(QString::fromUtf8(text))) << text;
    for (const char *text : {"", "　", "一个", "第一", "1a", "ⅰ"})
        EXPECT_FALSE(IsChnNum(QString::fromUtf8(text))) << text;
}

TEST(IsChnNumCharsTest, KnowsTheNumeralSet)
{
    // Empty text passes because no character is outside the set, but an inner space fails.
    EXPECT_TRUE(IsChnNumChars(QStringLiteral("零〇○一二三四五六七八九两十百千万亿０１２３４５６７８９")));
    EXPECT_TRUE(IsChnNumChars(QString()));
    EXPECT_FALSE(IsChnNumChars(QStringLiteral("12")));
    EXPECT_FALSE(IsChnNumChars(QStringLiteral("一 二")));
    EXPECT_FALSE(IsChnNumChars(QStringLiteral("一个")));
}

} // namespace
