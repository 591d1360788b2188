// Heading styles that no rule knows: the analysis learns them from the text.

#include "BookOutline.h"
#include "NovelText.h"
#include "TestSupport.h"

#include "analysis/AnalyseJuanZhang.h"

#include <gtest/gtest.h>

namespace {

// Fifteen chapters, so each expected contents list has sixteen titles with 前言.
constexpr int chapterCount = 15;

// Swaps each of 一 to 十 in chineseNumber's output for its capital form and leaves 百 and 零 as they
// are. For example, 12 gives 十二 and then 拾贰.
QString capitalNumber(int value)
{
    static const QString lower = QStringLiteral("一二三四五六七八九十");
    static const QString upper = QStringLiteral("壹贰叁肆伍陆柒捌玖拾");
    QString text = chineseNumber(value);
    for (QChar &c : text) {
        if (const qsizetype k = lower.indexOf(c); k >= 0)
            c = upper[k];
    }
    return text;
}

// Titles that differ from chapter to chapter, as real ones do.
QString title(int n)
{
    static const QStringList titles{QStringLiteral("山河"), QStringLiteral("夜雨"), QStringLiteral("故人来"),
                                    QStringLiteral("江湖远"), QStringLiteral("归途")};
    // Picks one of five titles by n mod 5, so neighbouring chapters never share a title.
    return titles[n % titles.size()];
}

TEST(LearnedHeadingTest, StylesNoRuleKnowsAreLearnedFromTheText)
{
    ScopedSettings settings;
    const struct {
        const char *name;
        std::function<QString(int)> heading;
        const char *pattern;
    } cases[] = {
        {"upper-case numerals", [](int n) { return QStringLiteral("第%1章 %2").arg(capitalNumber(n), title(n)); },
         "第{壹}章"},
        {"a numeral after a word", [](int n) { return QStringLiteral("卷%1·%2").arg(chineseNumber(n), title(n)); },
         "卷{一}·"},
        {"a sign and a number", [](int n) { return QStringLiteral("§%1 %2").arg(n).arg(title(n)); }, "§{1} "},
        {"Roman numbers after a word", [](int n) { return QStringLiteral("Part %1. %2").arg(romanNumber(n), title(n)); },
         "Part {I}."},
        {"a bracketed numeral", [](int n) { return QStringLiteral("【%1】%2").arg(chineseNumber(n), title(n)); },
         "【{一}】"},
        {"stars without numbers", [](int n) { return QStringLiteral("☆、%1").arg(title(n)); }, "☆、"},
        {"a diamond without numbers", [](int n) { return QStringLiteral("◆ %1之%2").arg(title(n), title(n + 1)); },
         "◆"},
    };
    // Each expected pattern shows the number part in braces as the form of 1: 壹, 一, 1 or I. Styles
    // without a number have no braces.
    for (const auto &style : cases) {
        SCOPED_TRACE(style.name);
        Workspace workspace = workspaceWithLines(novelLines(chapterCount, style.heading));
        NullStatusView silent;
        // A learned heading must come back here, and the book must then list every heading line
        // verbatim as a chapter title.
        const std::optional<LearnedHeading> learned = AnalyseJuanZhang(workspace, silent, KillZhangLimits{10, 5});
        ASSERT_TRUE(learned);
        EXPECT_EQ(learned->text(), QString::fromUtf8(style.pattern));
        QStringList expected{QStringLiteral("前言")};
        for (int n = 1; n <= chapterCount; ++n)
            expected.append(style.heading(n));
        EXPECT_EQ(chapterTitles(workspace.BookJson), expected);
    }
}

TEST(LearnedHeadingTest, TheRulesComeFirstAndProseLearnsNothing)
{
    ScopedSettings settings;
    NullStatusView silent;
    Workspace ruled = workspaceWithLines(novelLines(chapterCount, [](int n) {
        return QStringLiteral("第%1章 %2").arg(chineseNumber(n), title(n));
    }));
    // Text the rules already split returns no learned heading, yet it still gets all sixteen
    // titles.
    EXPECT_FALSE(AnalyseJuanZhang(ruled, silent, KillZhangLimits{10, 5}));
    EXPECT_EQ(chapterTitles(ruled.BookJson).size(), chapterCount + 1);

    // Lines that open alike but count nothing: no pattern splits this text.
    QStringList prose;
    // Every seventh line opens with 一个人, and a quoted line follows indexes divisible by 11. Lines
    // repeat without counting anything, so nothing is learned and the book stays empty.
    for (int n = 0; n < 200; ++n) {
        prose.append(n % 7 == 0 ? QStringLiteral("一个人走在路上。") : QStringLiteral("　　天色渐渐暗了。"));
        if (n % 11 == 0)
            prose.append(QStringLiteral("“你好。”"));
    }
    Workspace unruled = workspaceWithLines(prose);
    EXPECT_FALSE(AnalyseJuanZhang(unruled, silent, KillZhangLimits{10, 5}));
    EXPECT_TRUE(unruled.BookJson.isEmpty());
}

} // namespace
