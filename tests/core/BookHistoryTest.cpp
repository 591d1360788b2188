/*
 * Tests BookHistory, the undo and redo of snapshots that pair a workspace's text lines with its
 * book model. analysedBook builds and analyses a fixed text; each edit case changes it through one
 * editing function, records the states before and after, then undoes and redoes. A second test
 * fills the history past its step limit, checks that a new record after a redo drops the redo, and
 * that reset empties both directions. Every test runs under the fixture's settings text.
 */
#include "core/BookHistory.h"
#include "TestSupport.h"
#include "adfilter/AdCleaner.h"
#include "analysis/AnalyseJuanZhang.h"
#include "analysis/ChapterEdits.h"
#include "analysis/InsertChapter.h"
#include "core/BookSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// Each chapter is its heading plus 19 body lines.
constexpr int chapterLines = 20;

// Two volumes of four chapters, an advertisement line in every chapter.
Workspace analysedBook()
{
    Workspace workspace;
    for (int chapter = 1; chapter <= 8; ++chapter) {
        // Chapters 1 and 5 get a volume heading first: 1/4+1 = 1 and 5/4+1 = 2 in integer
        // division.
        if (chapter % 4 == 1)
            workspace.TxtLines.append(QStringLiteral("第%1卷 卷名张三").arg(chapter / 4 + 1));
        workspace.TxtLines.append(QStringLiteral("第%1章 张三出场%1").arg(chapter));
        for (int line = 1; line < chapterLines; ++line)
            workspace.TxtLines.append(line == 5 ? QStringLiteral("　　本站网址 www.example.com")
                                                : QStringLiteral("　　张三说了第%1句话。").arg(line));
    }
    NullStatusView silent;
    AnalyseJuanZhang(workspace, silent);
    return workspace;
}

// A state is just the lines and the book model, so comparing states compares both.
BookState stateOf(const Workspace &workspace) { return {workspace.TxtLines, workspace.BookJson}; }

// Searches every volume; when the id is absent the failure is recorded and a default chapter is
// returned so the test can go on.
Chapter chapterWithId(const Book &book, int id)
{
    for (const Volume &volume : book) {
        for (const Chapter &chapter : volume.list) {
            if (chapter.id == id)
                return chapter;
        }
    }
    ADD_FAILURE() << "no chapter " << id;
    return {};
}

ReplaceRule rule(const QString &find, const QString &replace, bool expression = false)
{
    // std::get throws if makeReplaceRule returned an error string instead of a rule.
    return std::get<ReplaceRule>(makeReplaceRule(find, replace, expression));
}

struct EditCase {
    const char *name;
    std::function<void(Workspace &)> edit;
};

class BookHistoryTest : public ::testing::Test {
protected:
    ScopedSettings settings{QByteArrayLiteral("[system]\r\nkillzhang=0|3\r\n")};
};

TEST_F(BookHistoryTest, EachEditIsUndoneAndRedoneExactly)
{
    const QList<EditCase> cases{
        {"rename", [](Workspace &w) { RenameItem(w, chapterWithId(w.BookJson, 3), QStringLiteral("新名字")); }},
        {"merge", [](Workspace &w) { MergeItem(w, chapterWithId(w.BookJson, 5)); }},
        {"delete", [](Workspace &w) { DelItemText(w, chapterWithId(w.BookJson, 2)); }},
        {"split",
         [](Workspace &w) {
             const Chapter shown = chapterWithId(w.BookJson, 2);
             // Inserts a chapter heading eight lines into chapter 2, which must succeed.
             ASSERT_TRUE(InsertChapterAtLine(w, shown, shown.Page + 8));
         }},
        {"custom rule run",
         [](Workspace &w) {
             NullStatusView silent;
             // Runs a custom cleaning pattern aimed at the advertisement lines.
             CleanLines(w, {QStringLiteral("本站网址*")}, silent, true);
         }},
        {"replace all",
         [](Workspace &w) {
             // An expression rule with a group turns 张三 into 李三 across the whole book.
             replaceInBook({rule(QStringLiteral("张(三)"), QStringLiteral("李$1"), true)}, w.TxtLines, w.BookJson);
         }},
        {"replace one",
         [](Workspace &w) {
             const ReplaceRule name = rule(QStringLiteral("张三"), QStringLiteral("王五"));
             // A body line three below chapter 4's heading; only its first match is replaced.
             const int line = chapterWithId(w.BookJson, 4).Page + 3;
             w.TxtLines.replace(
                 line, *replaceMatchAt(name, w.TxtLines[line], findRuleMatches(name, w.TxtLines[line]).first()));
         }},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        Workspace workspace = analysedBook();
        const BookState original = stateOf(workspace);
        BookHistory history;
        // The history starts at the original state with nothing to undo.
        history.reset(original);
        c.edit(workspace);
        const BookState edited = stateOf(workspace);
        // The edit must change something, or the undo and redo checks would prove nothing.
        ASSERT_NE(edited, original);
        history.record(edited);

        // One record gives one undo step, back to the original, and then no more.
        EXPECT_EQ(history.undo(), original);
        EXPECT_FALSE(history.canUndo());
        EXPECT_EQ(history.redo(), edited);
        EXPECT_FALSE(history.canRedo());
    }
}

TEST_F(BookHistoryTest, StepsGoBackInOrderUpToTheLimitAndANewEditDropsTheRedo)
{
    Workspace workspace = analysedBook();
    BookHistory history;
    QList<BookState> states{stateOf(workspace)};
    history.reset(states.last());
    // Five edits beyond the limit, so the oldest steps must be dropped.
    const int edits = int(BookHistory::stepLimit) + 5;
    for (int i = 0; i < edits; ++i) {
        // Renames cycle through chapter ids 1 to 8.
        RenameItem(workspace, chapterWithId(workspace.BookJson, 1 + i % 8), QStringLiteral("标题%1").arg(i));
        states.append(stateOf(workspace));
        history.record(states.last());
    }
    // The undos return states[edits−1] down to states[edits−stepLimit]; the five states before
    // that are gone.
    for (int i = edits - 1; i >= edits - int(BookHistory::stepLimit); --i)
        ASSERT_EQ(history.undo(), states[i]) << i;
    // At the limit undo yields nothing.
    EXPECT_FALSE(history.undo());

    // One redo moves forward to the state after the oldest kept one.
    ASSERT_EQ(history.redo(), states[edits - int(BookHistory::stepLimit) + 1]);
    // A new record after a redo discards the redo steps that were left.
    history.record(stateOf(analysedBook()));
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.canUndo());

    history.reset(states.first());
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

} // namespace
