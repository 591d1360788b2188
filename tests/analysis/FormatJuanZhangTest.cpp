/*
 * Tests the steps of normalisation: SortByPage orders chapters by line, KillZhang prunes short
 * chapters and ForceJuan builds forced volumes. Other tests cover CutJuanTitle, and the whole
 * FormatJuanZhang pass with its status messages, edits and DeleteZhang. chapterAt builds chapters
 * from a title and a start line only. twoVolumeBook gives a small raw model that FormatJuanZhang
 * normalises before each test changes it. Results are compared as bookOutline text: per chapter,
 * id, volume id, Page, next and index.
 */
#include "analysis/FormatJuanZhang.h"
#include "BookOutline.h"
#include "TestSupport.h"
#include "analysis/PageOrder.h"
#include "analysis/VolumeModes.h"

#include <gtest/gtest.h>

namespace {

// Only the title and start line are set; the other numbers start at 0 for the code under test to
// fill.
Chapter chapterAt(int page, const QString &title = QString()) { return Chapter{title, 0, page, 0, 0, 0}; }

// Lines that all hold text.
QStringList textLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("　　正文。"));
    return lines;
}

TEST(FormatJuanZhangTest, EqualPagesKeepTheirPositionsComparedAsText)
{
    QList<Chapter> chapters;
    for (int i = 0; i < 11; ++i)
        chapters.append(chapterAt(i == 0 ? 9 : 5, QString::number(i)));
    SortByPage(chapters, 20);
    QStringList order;
    for (const Chapter &chapter : chapters)
        order.append(chapter.item);
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("1,10,2,3,4,5,6,7,8,9,0"));
    EXPECT_EQ(chapters.first().next, 5);
    EXPECT_EQ(chapters.last().next, 20);
    EXPECT_EQ(chapters.last().id, 11);
}

TEST(FormatJuanZhangTest, KillZhangCountsBodiesAsTheyStoodBeforePruning)
{
    // Headings at 0, 6, 12, …: five body lines each, except where a case blanks lines.
    const auto run = [](int chapterCount, const QList<int> &blankLines, KillZhangLimits limits,
                        const QString &blank = QStringLiteral(" \t")) {
        QStringList lines = textLines(chapterCount * 6);
        for (int line : blankLines)
            lines[line] = blank;
        QList<Chapter> chapters;
        for (int i = 0; i < chapterCount; ++i)
            chapters.append(chapterAt(i * 6, QString::number(i)));
        NumberZhangList(chapters, lines.size());
        KillZhang(chapters, lines, limits);
        QStringList kept;
        for (const Chapter &chapter : chapters)
            kept.append(chapter.item);
        return kept.join(QLatin1Char(','));
    };
    // Two short chapters in a row both go: the later one's lines do not lengthen the earlier one.
    EXPECT_EQ(run(12, {61, 62, 67, 68}, {10, 5}), QStringLiteral("0,1,2,3,4,5,6,7,8,9"));
    // A short chapter among the protected ones stays.
    EXPECT_EQ(run(12, {19, 20}, {10, 5}), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11"));
    // An empty protected chapter goes only while more than A chapters remain after phase 1.
    EXPECT_EQ(run(11, {7, 8, 9, 10, 11}, {10, 5}), QStringLiteral("0,2,3,4,5,6,7,8,9,10"));
    EXPECT_EQ(run(11, {7, 8, 9, 10, 11, 61}, {10, 5}), QStringLiteral("0,1,2,3,4,5,6,7,8,9"));
    // Ten chapters from the start never exceed the limit of 10, so the empty chapter 1 is kept.
    EXPECT_EQ(run(10, {7, 8, 9, 10, 11}, {10, 5}), QStringLiteral("0,1,2,3,4,5,6,7,8,9"));
    // A line of ideographic spaces is text.
    EXPECT_EQ(run(3, {7, 8, 9, 10}, {0, 5}, QStringLiteral("　　")), QStringLiteral("0,1,2"));
    EXPECT_EQ(run(3, {7, 8, 9}, {0, 2}), QStringLiteral("0,1,2"));
    // The same two lines fall under a minimum of 3, so chapter 1 goes.
    EXPECT_EQ(run(3, {7, 8, 9}, {0, 3}), QStringLiteral("0,2"));
    // A minimum of 0 drops nothing.
    EXPECT_EQ(run(3, {}, {0, 0}), QStringLiteral("0,1,2"));
}

TEST(FormatJuanZhangTest, ForcedVolumes)
{
    QList<Chapter> chapters;
    for (int i = 0; i < 120; ++i)
        chapters.append(chapterAt(i * 10 + 3));
    const QList<Volume> volumes = ForceJuan(chapters, 0);
    ASSERT_EQ(volumes.size(), 3);
    EXPECT_EQ(volumes[0].juanName, QStringLiteral("第1卷"));
    EXPECT_EQ(volumes[0].Page, 0);
    EXPECT_EQ(volumes[1].juanName, QStringLiteral("第2卷"));
    EXPECT_EQ(volumes[1].Page, chapters[50].Page);
    EXPECT_EQ(volumes[2].Page, chapters[100].Page);
    EXPECT_EQ(volumes[2].id, 3);
    // 100 chapters at size 50 make two volumes; no chapters still give one; a negative size gives
    // the same three as 0.
    EXPECT_EQ(ForceJuan(chapters.first(100), 50).size(), 2);
    EXPECT_EQ(ForceJuan({}, 50).size(), 1);
    EXPECT_EQ(ForceJuan(chapters, -4).size(), 3);
    EXPECT_FALSE(isContentsGroup(volumes[1]));

    QStringList groups;
    // With false the groups are contents groups named by their chapter range rather than numbered
    // volumes.
    for (const Volume &group : ForceJuan(chapters, 0, false)) {
        EXPECT_TRUE(isContentsGroup(group));
        groups.append(group.juanName);
    }
    EXPECT_EQ(groups, (QStringList{QStringLiteral("第1–50章"), QStringLiteral("第51–100章"),
                                   QStringLiteral("第101–120章")}));
}

TEST(FormatJuanZhangTest, CutJuanTitleKeepsThePartBeforeTheChapterPrefix)
{
    const TZhang zhang;
    TZhang noPrefix;
    // With Zone a single space nothing is cut, so the title comes back with 第1章 included.
    noPrefix.Zone = QStringLiteral(" ");
    // Outer blanks are trimmed and everything from 第1章 on is dropped; a title that starts with the
    // prefix leaves nothing.
    EXPECT_EQ(CutJuanTitle(QStringLiteral(" 人生若只如初见 第1章 苏铭"), zhang), QStringLiteral("人生若只如初见"));
    EXPECT_EQ(CutJuanTitle(QStringLiteral("第1章 苏铭"), zhang), QString());
    EXPECT_EQ(CutJuanTitle(QStringLiteral(" 风雨 "), zhang), QStringLiteral("风雨"));
    EXPECT_EQ(CutJuanTitle(QStringLiteral("风雨 第1章"), noPrefix), QStringLiteral("风雨 第1章"));
}

// A normalised book of two volumes: 第一卷 at line 0 with chapters at 1 and 8, 第二卷 at 15 with
// a chapter at 16; six body lines each.
Workspace twoVolumeBook()
{
    Workspace workspace = workspaceWithLines(textLines(23));
    workspace.BookJson = {Volume{QStringLiteral("第一卷"),
                                 0,
                                 0,
                                 0,
                                 {chapterAt(1, QStringLiteral("a")), chapterAt(8, QStringLiteral("b")),
                                  chapterAt(16, QStringLiteral("c"))}},
                          Volume{QStringLiteral("第二卷"), 15, 1, 0, {}}};
    NullStatusView silent;
    FormatJuanZhang(workspace, silent);
    return workspace;
}

TEST(FormatJuanZhangTest, NormalisesARawModel)
{
    ScopedSettings settings;
    RecordingStatusView view;
    Workspace workspace = twoVolumeBook();
    // Ids run 1 to 3 across both volumes and each next is the following start. The last chapter
    // and the last volume end at 23, the line total.
    EXPECT_EQ(bookOutline(workspace.BookJson),
              QStringLiteral("1 0 15 [第一卷]\n"
                             "  1 1 1 8 0 [a]\n"
                             "  2 1 8 16 99999 [b]\n"
                             "2 15 23 [第二卷]\n"
                             "  3 2 16 23 99999 [c]\n"));
    // A second pass over the normalised model reports these seven steps in this order.
    FormatJuanZhang(workspace, view);
    EXPECT_EQ(
        view.texts(),
        (QStringList{QStringLiteral("正在格式章"), QStringLiteral("正在排序章"), QStringLiteral("正在散出不需要的章"),
                     QStringLiteral("再次排序章"), QStringLiteral("正在格式卷"), QStringLiteral("再次排序卷"),
                     QStringLiteral("正在规划卷章")}));
}

TEST(FormatJuanZhangTest, EditsAreSortedIntoPlace)
{
    ScopedSettings settings;
    NullStatusView silent;
    Workspace workspace = twoVolumeBook();
    // An editor appends chapters to the first volume; one lies before the first volume's
    // line range once that volume starts later.
    workspace.BookJson.first().list.append(chapterAt(19, QStringLiteral("d")));
    FormatJuanZhang(workspace, silent);
    EXPECT_EQ(bookOutline(workspace.BookJson),
              QStringLiteral("1 0 15 [第一卷]\n"
                             "  1 1 1 8 0 [a]\n"
                             "  2 1 8 16 99999 [b]\n"
                             "2 15 23 [第二卷]\n"
                             "  3 2 16 19 0 [c]\n"
                             "  4 2 19 23 99999 [d]\n"));
    workspace.BookJson = {Volume{QStringLiteral("x"), 5, 1, 0, {chapterAt(2), chapterAt(6)}},
                          Volume{QStringLiteral("y"), 10, 2, 0, {chapterAt(12)}}};
    FormatJuanZhang(workspace, silent);
    EXPECT_EQ(bookOutline(workspace.BookJson),
              QStringLiteral("1 5 10 [x]\n"
                             "  2 1 6 12 99999 []\n"
                             "2 10 23 [y]\n"
                             "  3 2 12 23 99999 []\n"));
}

TEST(FormatJuanZhangTest, DeleteZhang)
{
    ScopedSettings settings;
    NullStatusView silent;
    Workspace workspace = twoVolumeBook();
    const Chapter last = workspace.BookJson[1].list.first();
    // An empty text and an id absent from the model both leave the two volumes as they are.
    DeleteZhang(workspace, QByteArray());
    DeleteZhang(workspace, "{\"pid\":1,\"id\":99}");
    EXPECT_EQ(workspace.BookJson.size(), 2);

    // Only an empty text skips the normalisation; a text naming no chapter still normalises
    // (here after a switch to one volume).
    workspace.Parm.TXTPram.juan.Enadble = 1;
    DeleteZhang(workspace, QByteArray());
    EXPECT_EQ(workspace.BookJson.size(), 2);
    for (const QByteArray &noChapter : {QByteArray(" "), QByteArray("{\"pid\":1,\"id\":99}")}) {
        Workspace other = twoVolumeBook();
        other.Parm.TXTPram.juan.Enadble = 1;
        // A blank text or an unknown id is not empty, so normalisation runs and yields one volume.
        DeleteZhang(other, noChapter);
        EXPECT_EQ(other.BookJson.size(), 1) << noChapter.constData();
    }
    workspace.Parm.TXTPram.juan.Enadble = 0;

    // Deleting the only chapter of a volume removes the volume; the chapter before grows.
    DeleteZhang(workspace, chapterToJsonText(last));
    EXPECT_EQ(bookOutline(workspace.BookJson),
              QStringLiteral("1 0 15 [第一卷]\n"
                             "  1 1 1 8 0 [a]\n"
                             "  2 1 8 23 99999 [b]\n"));
    // With a single volume left, the next normalisation builds forced volumes.
    FormatJuanZhang(workspace, silent);
    EXPECT_EQ(bookOutline(workspace.BookJson),
              QStringLiteral("1 0 23 [第1–2章]\n"
                             "  1 1 1 8 0 [a]\n"
                             "  2 1 8 23 99999 [b]\n"));
    // Removing every chapter empties the model.
    DeleteZhang(workspace, chapterToJsonText(workspace.BookJson[0].list[1]));
    // Deleting b and then a empties the only volume, which goes too.
    DeleteZhang(workspace, chapterToJsonText(workspace.BookJson[0].list[0]));
    EXPECT_TRUE(workspace.BookJson.isEmpty());
}

TEST(FormatJuanZhangTest, VolumeModeIsReadAtEveryNormalisation)
{
    ScopedSettings settings;
    NullStatusView silent;
    Workspace workspace = twoVolumeBook();
    workspace.Parm.TXTPram.juan.Enadble = 1;
    FormatJuanZhang(workspace, silent);
    EXPECT_EQ(bookOutline(workspace.BookJson),
              QStringLiteral("1 0 23 [不分卷]\n"
                             "  1 1 1 8 0 [a]\n"
                             "  2 1 8 16 1 [b]\n"
                             "  3 1 16 23 99999 [c]\n"));
}

} // namespace
