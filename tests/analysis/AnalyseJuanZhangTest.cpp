/*
 * Tests AnalyseJuanZhang, which finds volume (卷) and chapter (章) headings in a workspace's lines
 * and rebuilds workspace.BookJson from them. Books are assembled from headings and body lines,
 * MobiParm is optionally changed, and the result is compared with the text bookOutline renders.
 * Other tests check the order of status messages, the empty result for text with no heading, and
 * pruning of short chapters from settings or a KillZhangLimits override.
 */
#include "analysis/AnalyseJuanZhang.h"
#include "BookOutline.h"
#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A heading followed by body lines.
QStringList section(const char *heading, int bodyLines)
{
    // A body count of zero gives a heading line alone, which the cases use for volume headings and
    // separators.
    QStringList lines{QString::fromUtf8(heading)};
    for (int i = 0; i < bodyLines; ++i)
        lines.append(QStringLiteral("　　正文。"));
    return lines;
}

QStringList concat(std::initializer_list<QStringList> parts)
{
    QStringList lines;
    for (const QStringList &part : parts)
        lines += part;
    return lines;
}

// rules defaults to doing nothing; a case sets it to change the analysis parameters before the
// run.
struct BookCase {
    const char *name;
    QStringList lines;
    const char *outline;
    std::function<void(MobiParm &)> rules = [](MobiParm &) {};
};

TEST(AnalyseJuanZhangTest, SmallBooks)
{
    ScopedSettings settings;
    // The outline titles show how headings are read. Text before the first heading becomes a 前言
    // chapter and, once volumes exist, part of a 卷首 volume. Chapter numerals become digits (第兩節
    // gives 第2節, 第十二節 gives 第12節), while volume titles keep theirs. Without volume headings, the
    // volume is named by its chapter range, as 第1–4章. When no 第 heading is found, digit-led lines
    // serve as headings with a blank put after the number, and the line before each dashed
    // separator serves as a title.
    const BookCase cases[] = {
        {"preface and extra chapter before the first heading",
         concat({{QStringLiteral("书名"), QStringLiteral("作者：某")},
                 section("内容简介", 6),
                 section("第一章 开始", 5),
                 section("第二章 继续", 5)}),
         "1 0 21 [第1–4章]\n"
         "  1 1 0 2 0 [前言 ]\n"
         "  2 1 2 9 1 [内容简介 ]\n"
         "  3 1 9 15 2 [第1章 开始]\n"
         "  4 1 15 21 99999 [第2章 继续]\n"},
        {"traditional headings with the default words",
         concat({{QStringLiteral("書名")},
                 section("內容簡介", 6),
                 section("第一卷 風起", 0),
                 section("第一節 開始", 5),
                 section("第兩節 繼續", 5),
                 section("第十二節 結束", 5)}),
         "1 0 8 [卷首 ]\n"
         "  1 1 0 1 0 [前言 ]\n"
         "  2 1 1 9 99999 [內容簡介 ]\n"
         "2 8 27 [第一卷 風起]\n"
         "  3 2 9 15 0 [第1節 開始]\n"
         "  4 2 15 21 1 [第2節 繼續]\n"
         "  5 2 21 27 99999 [第12節 結束]\n"},
        {"volume headings with text before the first one",
         concat({{QStringLiteral("前面的话")},
                 section("第一卷 风起", 0),
                 section("第一章 甲", 5),
                 section("第二章 乙", 5),
                 section("第二卷 云涌", 0),
                 section("第三章 丙", 5)}),
         "1 0 1 [卷首 ]\n"
         "  1 1 0 2 99999 [前言 ]\n"
         "2 1 14 [第一卷 风起]\n"
         "  2 2 2 8 0 [第1章 甲]\n"
         "  3 2 8 15 99999 [第2章 乙]\n"
         "3 14 21 [第二卷 云涌]\n"
         "  4 3 15 21 99999 [第3章 丙]\n"},
        // A volume that has no chapter yet stays a volume; the chapter before ends at its heading.
        {"empty volume between two others",
         concat({section("第一卷 甲", 0), section("第一章 子", 5), section("第二章 丑", 5), section("第二卷 空", 0),
                 section("第三卷 丙", 0), section("第三章 寅", 5), section("第四章 卯", 5)}),
         "1 0 13 [第一卷 甲]\n"
         "  1 1 0 1 0 [前言 ]\n"
         "  2 1 1 7 1 [第1章 子]\n"
         "  3 1 7 15 99999 [第2章 丑]\n"
         "2 13 14 [第二卷 空]\n"
         "3 14 27 [第三卷 丙]\n"
         "  4 3 15 21 0 [第3章 寅]\n"
         "  5 3 21 27 99999 [第4章 卯]\n"},
        // The chapter wins the line; with the numeral check its number 一卷 第一 is refused, and the
        // volume name taken from the chapter list stays alone, so forced volumes follow.
        {"volume and chapter on one line", concat({section("第一卷 第一章 开始", 5), section("第二章 继续", 5)}),
         "1 0 12 [第1章]\n"
         "  1 1 6 12 99999 [第2章 继续]\n"},
        {"volume and chapter on one line without the numeral check",
         concat({section("第一卷 第一章 开始", 5), section("第二章 继续", 5)}),
         "1 0 12 [第1–2章]\n"
         "  1 1 0 6 0 [第一卷 第一章 开始]\n"
         "  2 1 6 12 99999 [第2章 继续]\n",
         [](MobiParm &p) { p.TXTPram.NumZhangJuan = false; }},
        // The only volume line is on line 0 (so no 卷首) and its number is no numeral: no volume
        // is accepted, yet the chapters stay and get the volumes of the mode.
        {"no volume accepted",
         concat({section("第一个 部落冲突", 1), section("第一章 甲", 5), section("第二章 乙", 5)}),
         "1 0 14 [第1–3章]\n"
         "  1 1 0 2 0 [前言 ]\n"
         "  2 1 2 8 1 [第1章 甲]\n"
         "  3 1 8 14 99999 [第2章 乙]\n"},
        {"no volume accepted from the chapter list",
         concat({section("第一个 部落 第1章 甲", 5), section("第2章 乙", 5)}),
         "1 0 12 [第1–2章]\n"
         "  1 1 0 6 0 [第1章 甲]\n"
         "  2 1 6 12 99999 [第2章 乙]\n",
         [](MobiParm &p) {
             // With Enadble 2, as this case and the next show, volume names come from the text
             // ahead of 第N章 on a chapter line; here that text is refused, so only chapters remain.
             p.TXTPram.juan.Enadble = 2;
             p.TXTPram.zhang.ItemLength = 19;
         }},
        {"volumes from the chapter list",
         concat({section("第一卷 人生若只如初见 第1章 苏铭", 5), section("第一卷 人生若只如初见 第2章 再见", 5),
                 section("第二卷 风雨 第3章 归来", 5)}),
         "1 0 12 [第一卷 人生若只如初见]\n"
         "  1 1 0 6 0 [第1章 苏铭]\n"
         "  2 1 6 12 99999 [第2章 再见]\n"
         "2 12 18 [第二卷 风雨]\n"
         "  3 2 12 18 99999 [第3章 归来]\n",
         [](MobiParm &p) {
             p.TXTPram.juan.Enadble = 2;
             p.TXTPram.zhang.ItemLength = 19;
         }},
        {"no volumes",
         concat(
             {section("第一卷 风起", 1), section("第一章 甲", 5), section("第二卷 云涌", 0), section("第二章 乙", 5)}),
         "1 0 15 [不分卷]\n"
         "  1 1 0 2 0 [前言 ]\n"
         "  2 1 2 9 1 [第1章 甲]\n"
         "  3 1 9 15 99999 [第2章 乙]\n",
         [](MobiParm &p) { p.TXTPram.juan.Enadble = 1; }},
        {"forced volumes of two chapters",
         concat({section("第一章", 1), section("第二章", 1), section("第三章", 1), section("第四章", 1),
                 section("第五章", 1)}),
         "1 0 4 [第1–2章]\n"
         "  1 1 0 2 0 [第1章 ]\n"
         "  2 1 2 4 99999 [第2章 ]\n"
         "2 4 8 [第3–4章]\n"
         "  3 2 4 6 0 [第3章 ]\n"
         "  4 2 6 8 99999 [第4章 ]\n"
         "3 8 10 [第5章]\n"
         "  5 3 8 10 99999 [第5章 ]\n",
         [](MobiParm &p) {
             // Enadble 3 forces volumes of J50 chapters each: with 2, five chapters give volumes
             // 1–2, 3–4 and a last one holding 第5章 alone.
             p.TXTPram.juan.Enadble = 3;
             p.TXTPram.juan.J50 = 2;
         }},
        // Each number is read by its own form, so one book may mix them.
        {"numbers of mixed forms",
         concat({section("第一二三章", 1), section("第二十章", 1), section("第一○五章", 1), section("第一零零回", 1)}),
         "1 0 8 [第1–4章]\n"
         "  1 1 0 2 0 [第123章 ]\n"
         "  2 1 2 4 1 [第20章 ]\n"
         "  3 1 4 6 2 [第105章 ]\n"
         "  4 1 6 8 99999 [第100回 ]\n"},
        {"digit rule fallback", concat({section("简介", 2), section("001、回家", 3), section("002 出门", 3)}),
         "1 0 11 [第1–3章]\n"
         "  1 1 0 3 0 [简介 ]\n"
         "  2 1 3 7 1 [001 、回家]\n"
         "  3 1 7 11 99999 [002 出门]\n"},
        {"separator rule fallback",
         concat({section("开端", 0), section("------------", 3), section("", 0), section("后来", 0),
                 section("------------", 3)}),
         "1 0 11 [第1–2章]\n"
         "  1 1 0 6 0 [开端 ]\n"
         "  2 1 6 11 99999 [后来 ]\n"},
    };
    // Progress reports are discarded here; the next test checks them.
    NullStatusView silent;
    for (const BookCase &c : cases) {
        // A fresh workspace per case keeps one case's parameter changes from reaching the next.
        Workspace workspace = workspaceWithLines(c.lines);
        c.rules(workspace.Parm);
        AnalyseJuanZhang(workspace, silent);
        EXPECT_EQ(bookOutline(workspace.BookJson), QString::fromUtf8(c.outline)) << c.name;
    }
}

// For a book of two chapters and no volume, the messages must come in exactly this order. The
// recorded calls must also include Percent:100 and PBShow:0, and the largest maximum set must be
// 8.
TEST(AnalyseJuanZhangTest, ReportsEveryStepToTheStatusView)
{
    ScopedSettings settings;
    Workspace workspace = workspaceWithLines(concat({section("第一章 开始", 3), section("第二章 继续", 3)}));
    RecordingStatusView view;
    AnalyseJuanZhang(workspace, view);
    EXPECT_EQ(
        view.texts(),
        (QStringList{QStringLiteral("正在分析章"), QStringLiteral("正在分析额外章节"),
                     QStringLiteral("正在格式章节列表"), QStringLiteral("正在格式章"), QStringLiteral("正在排序章"),
                     QStringLiteral("正在散出不需要的章"), QStringLiteral("再次排序章"), QStringLiteral("正在格式卷"),
                     QStringLiteral("再次排序卷"), QStringLiteral("正在规划卷章")}));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("Percent:100")));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("PBShow:0")));
    EXPECT_EQ(view.max(), 8);
}

// Text with no heading runs through each fallback search in turn, ends with learning the heading
// format, and leaves BookJson empty.
TEST(AnalyseJuanZhangTest, TextWithoutHeadingsLeavesTheBookEmpty)
{
    ScopedSettings settings;
    Workspace workspace = workspaceWithLines(section("只是正文", 12));
    // A stale volume is put in first so the test proves the analysis clears what was there.
    workspace.BookJson.append(Volume{QStringLiteral("旧的"), 0, 1, 1, {Chapter{}}});
    RecordingStatusView view;
    AnalyseJuanZhang(workspace, view);
    EXPECT_TRUE(workspace.BookJson.isEmpty());
    EXPECT_EQ(view.texts(),
              (QStringList{QStringLiteral("正在分析章"), QStringLiteral("再次分析章(常见格式) "),
                           QStringLiteral("再次分析章(数字开头) "), QStringLiteral("最后尝试分析章(尾行相同) "),
                           QStringLiteral("正在学习章节标题格式")}));
}

// Default settings prune chapter 11 only, and killzhang=3|4 in the [system] section also prunes
// chapter 4. A KillZhangLimits override of {0, 4} gives that same result, and {20, 5} keeps all
// twelve.
TEST(AnalyseJuanZhangTest, PruningLimitsComeFromTheSettingsOrTheOverride)
{
    // Twelve chapters; chapters 4 and 11 (positions 3 and 10) have three body lines.
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines += section(QStringLiteral("第%1章").arg(i).toUtf8().constData(), i == 4 || i == 11 ? 3 : 5);
    const auto chapterTitles = [](const Book &book) {
        QStringList titles;
        for (const Volume &volume : book) {
            for (const Chapter &chapter : volume.list)
                titles.append(chapter.item.trimmed());
        }
        return titles.join(QLatin1Char(','));
    };
    NullStatusView silent;
    {
        ScopedSettings settings;
        Workspace workspace = workspaceWithLines(lines);
        AnalyseJuanZhang(workspace, silent);
        EXPECT_EQ(chapterTitles(workspace.BookJson),
                  QStringLiteral("第1章,第2章,第3章,第4章,第5章,第6章,第7章,第8章,第9章,第10章,第12章"));
        // The pruned chapter's lines join the chapter before it.
        const Chapter &tenth = workspace.BookJson.first().list[9];
        // The tenth chapter's next equals the Page of list[10], which is 第12章, so the lines of the
        // pruned chapter 11 fall within the tenth chapter.
        EXPECT_EQ(tenth.next, workspace.BookJson.first().list[10].Page);
    }
    {
        ScopedSettings settings("[system]\nkillzhang=3|4\n");
        Workspace workspace = workspaceWithLines(lines);
        AnalyseJuanZhang(workspace, silent);
        EXPECT_EQ(chapterTitles(workspace.BookJson),
                  QStringLiteral("第1章,第2章,第3章,第5章,第6章,第7章,第8章,第9章,第10章,第12章"));
        // The override is given to runs on fresh lines while the killzhang settings are still in
        // force, and the {20, 5} run shows it decides what is pruned.
        Workspace overridden = workspaceWithLines(lines);
        AnalyseJuanZhang(overridden, silent, KillZhangLimits{0, 4});
        EXPECT_EQ(chapterTitles(overridden.BookJson), chapterTitles(workspace.BookJson));
        AnalyseJuanZhang(overridden, silent, KillZhangLimits{20, 5});
        EXPECT_EQ(overridden.BookJson.first().list.size(), 12);
    }
}

} // namespace
