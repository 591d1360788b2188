/*
 * Checks the ad cleaner on fixed inputs: CleanLine on one line with an ordered rule list,
 * CleanLines over a workspace with and without writing back, and adReport's text for a set of
 * changes. Each expectation covers the changed flag, the new text, the removed fragments and the
 * original line.
 */
#include "adfilter/AdCleaner.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(AdCleanerTest, CleanLineAppliesRulesInOrderToTheTrimmedLine)
{
    struct Case {
        const char *name;
        QStringList rules;
        QString line;
        bool changed;
        QString newLine;
        QString removed;
    };
    // The cases expect the line trimmed before the rules run, so blanks a removal leaves behind
    // survive. Ideographic spaces count as text. Fragments are joined with CRLF in rule order, an
    // empty rule is ignored, and a blank line stays unchanged.
    const Case cases[] = {
        {"changed line loses its blanks",
         {QStringLiteral("广告")},
         QStringLiteral("  abc广告"),
         true,
         QStringLiteral("abc"),
         QStringLiteral("广告")},
        {"ideographic spaces are text",
         {QStringLiteral("广告")},
         QStringLiteral("　　广告正文"),
         true,
         QStringLiteral("　　正文"),
         QStringLiteral("广告")},
        {"blanks left by a removal stay",
         {QStringLiteral("广告")},
         QStringLiteral("a 广告"),
         true,
         QStringLiteral("a "),
         QStringLiteral("广告")},
        {"each rule sees the previous result",
         {QStringLiteral("b"), QStringLiteral("ac")},
         QStringLiteral("abc"),
         true,
         QString(),
         QStringLiteral("b\r\nac")},
        {"fragments joined in rule order",
         {QStringLiteral("广告"), QString(), QStringLiteral("<b>*</b>")},
         QStringLiteral("x广告y<b>z</b>"),
         true,
         QStringLiteral("xy"),
         QStringLiteral("广告\r\n<b>z</b>")},
        {"no rule matches", {QStringLiteral("广告")}, QStringLiteral("  正文"), false, QString(), QString()},
        {"blank line is skipped", {QStringLiteral("*")}, QStringLiteral(" \t "), false, QString(), QString()},
    };
    for (const Case &c : cases) {
        const ADParm result = CleanLine(c.rules, c.line);
        EXPECT_EQ(result.OKEY, c.changed) << c.name;
        EXPECT_EQ(result.NewStr, c.newLine) << c.name;
        EXPECT_EQ(result.ADstr, c.removed) << c.name;
        // Oldstr holds the input only when the line changed.
        EXPECT_EQ(result.Oldstr, c.changed ? c.line : QString()) << c.name;
    }
}

TEST(AdCleanerTest, CleanLinesReportsChangedLinesAndReplacesThemOnlyWhenAsked)
{
    const QStringList original{QStringLiteral("  第一章"), QStringLiteral("正文<a href=x>广告</a>"), QString(),
                               QStringLiteral("<a>全是广告</a>"), QStringLiteral("结尾")};
    const QStringList rules{QStringLiteral("<a*/a>")};

    Workspace dryRun;
    dryRun.TxtLines = original;
    RecordingStatusView view;
    // With false, the lines stay as they were, yet the two matching lines, indexes 1 and 3, are
    // still reported.
    const TADParm preview = CleanLines(dryRun, rules, view, false);
    EXPECT_EQ(dryRun.TxtLines, original);
    ASSERT_EQ(preview.size(), 2);
    EXPECT_EQ(preview[0].index, 1);
    EXPECT_EQ(preview[1].index, 3);
    EXPECT_EQ(view.texts(), QStringList{QStringLiteral("正在处理广告文字")});
    EXPECT_EQ(view.calls.last(), QStringLiteral("Percent:100"));

    Workspace workspace;
    workspace.TxtLines = original;
    RecordingStatusView applied;
    EXPECT_EQ(CleanLines(workspace, rules, applied, true).size(), 2);
    EXPECT_EQ(workspace.TxtLines,
              (QStringList{QStringLiteral("  第一章"), QStringLiteral("正文"), QString(), QString(),
                           QStringLiteral("结尾")}));
}

TEST(AdCleanerTest, ReportListsEveryChangedLine)
{
    Workspace workspace;
    workspace.TxtLines = {QStringLiteral("正文"), QStringLiteral(" a广告b<i>x</i>")};
    RecordingStatusView view;
    const TADParm changes = CleanLines(workspace, {QStringLiteral("广告"), QStringLiteral("<i>*</i>")}, view, true);
    EXPECT_EQ(adReport(changes),
              QStringLiteral("=====================\n行号：1\n原文： a广告b<i>x</i>\n新文：ab\n"
                             "AD：广告\n<i>x</i>\n"));
    EXPECT_EQ(adReport(TADParm()), QString());
}

} // namespace
