/*
 * Checks how heading candidates become accepted headings. MakeZhangPram filters a candidate
 * against TTXTPram rules and builds its number and title, ZhangNumToArabic rewrites Chinese and
 * full-width numerals, and chapterNumberValue reads a number as an int. Each case starts from a
 * default TTXTPram and applies its own rule changes. describe reduces a result to s123 and the
 * title, so a refused candidate reads as an empty string.
 */
#include "analysis/HeadingAcceptance.h"
#include "BookOutline.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every candidate carries index 7, which an accepted heading must keep.
HeadingCandidate candidate(const char *prefix, const char *number, const char *word, const char *rest, HeadingKind kind)
{
    return HeadingCandidate{QString::fromUtf8(prefix),
                            QString::fromUtf8(number),
                            QString::fromUtf8(word),
                            QString::fromUtf8(rest),
                            7,
                            kind};
}

// "s123|title", or empty when not accepted.
QString describe(const std::optional<PZhangPram> &heading)
{
    return heading ? heading->s123 + QLatin1Char('|') + headingTitle(*heading) : QString();
}

TEST(HeadingAcceptanceTest, FilterAndTitle)
{
// 26 characters, refused by the default length limits in the cases below and accepted once a limit
// is raised to 26.
#define X26 "XXXXXXXXXXXXXXXXXXXXXXXXXX"
    const struct {
        HeadingCandidate candidate;
        bool isVolume;
        const char *expected;
        // Runs on a fresh TTXTPram before each case; by default it changes nothing.
        std::function<void(TTXTPram &)> rules = [](TTXTPram &) {};
    } cases[] = {
        {candidate("第", "一百二十", "章", "归来", HeadingKind::Text), false, "120|第120章 归来"},
        {candidate("第", "十", "章", "", HeadingKind::Text), false, "10|第10章 "},
        {candidate("第", "12", "章", "a<b>", HeadingKind::Text), false, "12|第12章 a(b)"},
        {candidate("第", "一回", "章", "鱼", HeadingKind::Text), false, ""},
        // Zero signs, 两, 亿 and full-width digits are numerals like 〇, 二, 万 and ASCII digits.
        {candidate("第", "一○", "回", "", HeadingKind::Text), false, "10|第10回 "},
        {candidate("第", "两百", "章", "", HeadingKind::Text), false, "200|第200章 "},
        {candidate("第", "三亿", "章", "", HeadingKind::Text), false, "300000000|第300000000章 "},
        {candidate("第", "１２", "章", "", HeadingKind::Text), false, "12|第12章 "},
        {candidate("第", "一回", "章", "鱼", HeadingKind::Text), false, "一回|第一回章 鱼",
         [](TTXTPram &r) { r.NumZhangJuan = false; }},
        {candidate("第", "", "章", "鱼", HeadingKind::Text), false, ""},
        {candidate("第", "一百二十", "章", "归来", HeadingKind::Text), false, "一百二十|第一百二十章 归来",
         [](TTXTPram &r) { r.zhang.CH = false; }},
        // Volumes keep their number as written and are limited by Jlength only.
        {candidate("第", "一", "卷", "风起", HeadingKind::Text), true, "一|第一卷 风起"},
        {candidate("第", "一个", "部", "落冲突", HeadingKind::Text), true, ""},
        {candidate("第", "一", "卷", X26, HeadingKind::Text), true, ""},
        {candidate("第", "一", "卷", X26, HeadingKind::Text), true, "一|第一卷 " X26,
         [](TTXTPram &r) { r.juan.Jlength = 26; }},
        // Chapter limits follow the configured rule kind, not the candidate's.
        {candidate("001", "", "", X26, HeadingKind::Digits), false, ""},
        {candidate("001", "", "", X26, HeadingKind::Digits), false, "|001 " X26,
         [](TTXTPram &r) { r.zhang.Zlength = 26; }},
        {candidate("001", "", "", X26, HeadingKind::Digits), false, "",
         [](TTXTPram &r) {
             // Under isNum the same Digits candidate is refused even with Zlength 26.
             r.zhang.Types = ZMode::isNum;
             r.zhang.Zlength = 26;
         }},
        {candidate("标题行", "", "", X26, HeadingKind::Separator), false, "|标题行 " X26,
         [](TTXTPram &r) { r.zhang.Types = ZMode::isLine; }},
        {candidate("前言", "", "", "", HeadingKind::Extra), false, "|前言 "},
        {candidate("卷首", "", "", "", HeadingKind::Extra), true, "|卷首 "},
    };
#undef X26
    for (const auto &c : cases) {
        TTXTPram rules;
        c.rules(rules);
        const std::optional<PZhangPram> heading = MakeZhangPram(c.candidate, c.isVolume, rules);
        // Several cases share a title, so the candidate's number is printed with a failure to tell
        // them apart.
        EXPECT_EQ(describe(heading), QString::fromUtf8(c.expected)) << c.candidate.number.toStdString();
        if (heading) {
            EXPECT_EQ(heading->Index, 7);
            // sNum keeps the number as written, while s123 holds the converted form, such as 120
            // for 一百二十.
            EXPECT_EQ(heading->sNum, c.candidate.number);
        }
    }
}

TEST(HeadingAcceptanceTest, ArabicNumbersFollowEachNumbersForm)
{
    const struct {
        const char *number;
        bool CH;
        const char *expected;
    } cases[] = {
        {"一百零五", true, "105"},
        {"一千零一", true, "1001"},
        {"一〇五", true, "105"},
        {"一二三", true, "123"},
        {"一一八", true, "118"},
        {"二零", true, "20"},
        {"一○四二", true, "1042"},
        {"两百二十一", true, "221"},
        {"１２３６", true, "1236"},
        {"12", true, "12"},
        {"007", true, "007"},
        {"一二百", true, "一二百"},
        {"一卷 第1", true, "一卷 第1"},
        {"", true, ""},
        {"一百零五", false, "一百零五"},
    };
    // Forms that do not parse stay as written: 一二百 mixes digit-by-digit and unit forms, and with
    // CH false nothing is converted. ASCII leading zeros, as in 007, are kept.
    for (const auto &c : cases)
        EXPECT_EQ(ZhangNumToArabic(QString::fromUtf8(c.number), c.CH), QString::fromUtf8(c.expected)) << c.number;
}

TEST(HeadingAcceptanceTest, ChapterNumberValueReadsEveryForm)
{
    const struct {
        const char *number;
        int expected;
    } cases[] = {{"一百一十", 110}, {"一二三", 123}, {"042", 42}, {"１２", 12}, {"一个", -1}, {"", -1}, {"-3", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(chapterNumberValue(QString::fromUtf8(c.number)), c.expected) << c.number;
}

} // namespace
