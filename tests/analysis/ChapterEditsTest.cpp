/*
 * Exercises RenameItem, MergeItem, DelItemText and FindItem on books analysed from generated text.
 * Each test builds a fresh Workspace with analysedBook, which runs AnalyseJuanZhang. It then looks
 * chapters up by id with chapterWithId and compares their line positions before and after an edit.
 * The fixture keeps a ScopedSettings alive for each test's whole run.
 */
#include "analysis/ChapterEdits.h"
#include "BookOutline.h"
#include "TestSupport.h"
#include "analysis/AnalyseJuanZhang.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Lines per chapter including its heading, so chapter n's heading sits on line (n-1)*80.
constexpr int chapterLines = 80;

// A book of chapters 80 lines apart (the first heading on line 0), each with a full body;
// a volume heading line replaces the line before the chapters listed in volumeStarts.
Workspace analysedBook(int chapters, const QList<int> &volumeStarts = {})
{
    QStringList lines;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        lines.append(QStringLiteral("第%1章 标题%1").arg(chapter));
        for (int line = 1; line < chapterLines; ++line)
            lines.append(QStringLiteral("　　正文第%1行。").arg(line));
    }
    for (int index = 0; index < volumeStarts.size(); ++index)
        lines[(volumeStarts[index] - 1) * chapterLines - 1] = QStringLiteral("第%1卷 卷名").arg(index + 1);
    Workspace workspace = workspaceWithLines(lines);
    NullStatusView silent;
    AnalyseJuanZhang(workspace, silent);
    return workspace;
}

QList<Chapter> allChapters(const Book &book)
{
    QList<Chapter> chapters;
    for (const Volume &volume : book)
        chapters.append(volume.list);
    return chapters;
}

Chapter chapterWithId(const Book &book, int id)
{
    for (const Chapter &chapter : allChapters(book))
        if (chapter.id == id)
            return chapter;
    // A missing id records a non-fatal failure and returns a default Chapter, so the test goes on
    // and its later expectations report the mismatch.
    ADD_FAILURE() << "no chapter " << id;
    return {};
}

class ChapterEditsTest : public ::testing::Test {
protected:
    ScopedSettings settings;
};

TEST_F(ChapterEditsTest, RenameStoresTheTrimmedTitle)
{
    Workspace workspace = analysedBook(12);
    const Chapter third = chapterWithId(workspace.BookJson, 3);
    RenameItem(workspace, third, QStringLiteral("  新的标题 \t"));
    EXPECT_EQ(chapterWithId(workspace.BookJson, 3).item, QStringLiteral("新的标题"));

    // An empty title is stored as given, not refused.
    RenameItem(workspace, third, QString());
    EXPECT_EQ(chapterWithId(workspace.BookJson, 3).item, QString());
}

TEST_F(ChapterEditsTest, MergeJoinsTheChapterToThePreviousOne)
{
    Workspace workspace = analysedBook(12);
    const TextLines lines = workspace.TxtLines;
    const Chapter fourth = chapterWithId(workspace.BookJson, 4);
    const Chapter sixth = chapterWithId(workspace.BookJson, 6);
    MergeItem(workspace, chapterWithId(workspace.BookJson, 5));

    EXPECT_EQ(allChapters(workspace.BookJson).size(), 11);
    const Chapter merged = chapterWithId(workspace.BookJson, 4);
    EXPECT_EQ(merged.Page, fourth.Page);
    EXPECT_EQ(merged.next, sixth.Page);
    EXPECT_EQ(chapterWithId(workspace.BookJson, 5).Page, sixth.Page);
    EXPECT_EQ(workspace.TxtLines, lines);
}

TEST_F(ChapterEditsTest, MergingTheOnlyChapterOfAVolumeRemovesTheVolume)
{
    // Volume headings before chapters 2, 6 and 7: the volume of chapter 6 holds it alone.
    Workspace workspace = analysedBook(12, {2, 6, 7});
    const auto single = std::find_if(workspace.BookJson.cbegin(), workspace.BookJson.cend(),
                                     [](const Volume &volume) { return volume.list.size() == 1; });
    ASSERT_NE(single, workspace.BookJson.cend()) << bookOutline(workspace.BookJson).toStdString();
    const qsizetype volumes = workspace.BookJson.size();
    const QString name = single->juanName;
    // The lone chapter joins the last chapter of the previous volume; its emptied volume must
    // vanish, checked by name because volumes are renumbered.
    MergeItem(workspace, single->list.first());
    EXPECT_EQ(workspace.BookJson.size(), volumes - 1) << bookOutline(workspace.BookJson).toStdString();
    for (const Volume &volume : workspace.BookJson)
        EXPECT_NE(volume.juanName, name);
}

TEST_F(ChapterEditsTest, DeleteBlanksTheLinesAndPruningDecidesTheEntry)
{
    // More than ten chapters: the emptied chapter goes and the later ones move up.
    Workspace longBook = analysedBook(40);
    const Chapter fifteenth = chapterWithId(longBook.BookJson, 15);
    const Chapter sixteenth = chapterWithId(longBook.BookJson, 16);
    DelItemText(longBook, fifteenth);
    for (int line = fifteenth.Page; line < fifteenth.next; ++line)
        ASSERT_TRUE(longBook.TxtLines[line].isEmpty()) << line;
    EXPECT_FALSE(longBook.TxtLines[fifteenth.next].isEmpty());
    EXPECT_EQ(longBook.TxtLines.size(), 40 * chapterLines);
    EXPECT_EQ(allChapters(longBook.BookJson).size(), 39);
    EXPECT_EQ(chapterWithId(longBook.BookJson, 15).Page, sixteenth.Page);

    // At most ten chapters are never pruned: the entry stays with an empty body.
    Workspace shortBook = analysedBook(8);
    const Chapter fifth = chapterWithId(shortBook.BookJson, 5);
    DelItemText(shortBook, fifth);
    EXPECT_EQ(allChapters(shortBook.BookJson).size(), 8);
    EXPECT_TRUE(shortBook.TxtLines[fifth.Page].isEmpty());
}

TEST_F(ChapterEditsTest, AChapterNoLongerInTheBookChangesNothing)
{
    Workspace workspace = analysedBook(12);
    const Book book = workspace.BookJson;
    const TextLines lines = workspace.TxtLines;
    Chapter gone = chapterWithId(book, 3);
    // Id 99 matches no chapter, so each edit finds no target and leaves both model and lines equal
    // to the copies taken above.
    gone.id = 99;
    RenameItem(workspace, gone, QStringLiteral("新"));
    DelItemText(workspace, gone);
    MergeItem(workspace, gone);
    EXPECT_EQ(workspace.BookJson, book);
    EXPECT_EQ(workspace.TxtLines, lines);

    gone = chapterWithId(book, 3);
    // A match needs both id and pid: the right id under a wrong volume id finds nothing.
    gone.pid = 42;
    EXPECT_EQ(FindItem(workspace.BookJson, gone), nullptr);
}

} // namespace
