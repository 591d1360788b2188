/*
 * Builds a small novel as text lines, runs the chapter analysis on it, and checks how splitBook
 * cuts the analysed book into parts: every N chapters, one part per volume, or not at all. It also
 * checks how bookSplitFromText and bookSplitText read and write the split setting. Each part must
 * be numbered like a freshly analysed book and keep the front matter in its first part, and all
 * parts together must hold every chapter in order.
 */
#include "output/BookParts.h"

#include "TestSupport.h"
#include "analysis/AnalyseJuanZhang.h"

#include <gtest/gtest.h>

namespace {

// A preface, then volumes of the given sizes (a volume heading before each, unless there is
// only one size), each chapter six lines long.
Workspace analysedBook(const QList<int> &volumeSizes)
{
    // Three lines come before any heading. The analysis turns them into front-matter chapters, the
    // first of which is titled 前言.
    QStringList lines{QStringLiteral("《书》"), QStringLiteral("作者：某某"), QStringLiteral("　　楔子的话。")};
    int chapter = 0;
    for (qsizetype v = 0; v < volumeSizes.size(); ++v) {
        // With a single size no volume heading is written, so the analysis sees one volume.
        if (volumeSizes.size() > 1)
            lines.append(QStringLiteral("第%1卷 卷名%1").arg(v + 1));
        for (int c = 0; c < volumeSizes[v]; ++c) {
            // Chapter numbers run on across volumes, so sizes {7, 5} give 第1章 to 第12章.
            lines.append(QStringLiteral("第%1章 标题%1").arg(++chapter));
            for (int line = 1; line < 6; ++line)
                lines.append(QStringLiteral("　　他说的是第%1行。").arg(line));
        }
    }
    const ScopedSettings settings;
    Workspace workspace;
    workspace.settings = settings.file();
    workspace.TxtLines = lines;
    NullStatusView silent;
    // Fills BookJson from TxtLines; the null view discards progress output.
    AnalyseJuanZhang(workspace, silent);
    return workspace;
}

QStringList chapterTitles(const Book &book)
{
    QStringList titles;
    for (const Volume &volume : book) {
        for (const Chapter &chapter : volume.list)
            titles.append(chapter.item);
    }
    return titles;
}

// Numbered as the analysis numbers a book: volumes 1…, chapters 1… across the book, each
// chapter pointing at its volume, the last of each volume marked.
void expectNumberedAsABook(const Book &book)
{
    int chapterId = 0;
    for (qsizetype v = 0; v < book.size(); ++v) {
        EXPECT_EQ(book[v].id, v + 1);
        for (qsizetype c = 0; c < book[v].list.size(); ++c) {
            const Chapter &chapter = book[v].list[c];
            EXPECT_EQ(chapter.id, ++chapterId);
            EXPECT_EQ(chapter.pid, book[v].id);
            // A volume's last chapter carries lastChapterIndex instead of its zero-based position.
            EXPECT_EQ(chapter.index, c + 1 == book[v].list.size() ? lastChapterIndex : c);
        }
    }
}

TEST(BookPartsTest, EveryNChaptersPartitionsInOrderWithThePrefaceInTheFirstPart)
{
    // 12 numbered chapters plus 2 front-matter entries make the 14 titles asserted below.
    const Workspace workspace = analysedBook({7, 5});
    const QStringList all = chapterTitles(workspace.BookJson);
    // The front matter before the first volume: the preface and the opening (楔子) line.
    ASSERT_EQ(all.size(), 14);
    ASSERT_EQ(all.first().trimmed(), QStringLiteral("前言"));

    // 12 chapters in fives give parts 1-5, 6-10 and 11-12. Titles count numbered chapters only,
    // while the first part also carries the 2 front-matter entries, hence 7 titles.
    const QList<BookPart> parts = splitBook(workspace.BookJson, workspace.TxtLines, QStringLiteral("书"),
                                            {SplitMode::EveryChapters, 5});
    ASSERT_EQ(parts.size(), 3);
    QStringList joined;
    for (const BookPart &part : parts) {
        joined += chapterTitles(part.book);
        expectNumberedAsABook(part.book);
    }
    EXPECT_EQ(joined, all);
    EXPECT_EQ(parts[0].title, QStringLiteral("书 (1-5)"));
    EXPECT_EQ(parts[2].title, QStringLiteral("书 (11-12)"));
    EXPECT_EQ(chapterTitles(parts[0].book).size(), 7);
    // The second part starts inside volume 1 and crosses into volume 2: both headings go with it.
    ASSERT_EQ(parts[1].book.size(), 2);
    EXPECT_EQ(parts[1].book[0].juanName, workspace.BookJson[1].juanName);
    EXPECT_EQ(parts[1].book[1].juanName, workspace.BookJson[2].juanName);
}

TEST(BookPartsTest, OneBookPerVolumeEndsBeforeTheNextVolumesHeading)
{
    const Workspace workspace = analysedBook({3, 4, 2});
    const QList<BookPart> parts = splitBook(workspace.BookJson, workspace.TxtLines, QStringLiteral("书"),
                                            {SplitMode::PerVolume, 0});
    ASSERT_EQ(parts.size(), 3);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        // The first part also holds the front matter, in the volume before the first heading.
        ASSERT_EQ(parts[i].book.size(), i == 0 ? 2 : 1);
        EXPECT_EQ(parts[i].title, QStringLiteral("书 · 第%1卷 卷名%1").arg(i + 1));
        expectNumberedAsABook(parts[i].book);
        const Chapter &last = parts[i].book.last().list.last();
        // The last chapter's lines, from Page up to next, must stop before the following volume's
        // heading.
        for (int line = last.Page; line < last.next; ++line)
            EXPECT_FALSE(workspace.TxtLines[line].startsWith(QStringLiteral("第%1卷").arg(i + 2)));
    }
    EXPECT_EQ(chapterTitles(parts[0].book).first().trimmed(), QStringLiteral("前言"));
}

TEST(BookPartsTest, BookThatNeedsNoSplitStaysWhole)
{
    const Workspace several = analysedBook({3, 4});
    const Workspace single = analysedBook({6});
    const struct {
        const char *name;
        const Workspace &workspace;
        BookSplit split;
    } cases[] = {
        {"no split", several, {}},
        {"fewer chapters than a part", several, {SplitMode::EveryChapters, 7}},
        {"one volume", single, {SplitMode::PerVolume, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<BookPart> parts = splitBook(c.workspace.BookJson, c.workspace.TxtLines, QStringLiteral("书"),
                                                c.split);
        ASSERT_EQ(parts.size(), 1);
        EXPECT_EQ(parts[0].title, QStringLiteral("书"));
        EXPECT_EQ(parts[0].book, c.workspace.BookJson);
    }
}

TEST(BookPartsTest, SettingsText)
{
    EXPECT_EQ(bookSplitFromText(QStringLiteral("none")), BookSplit{});
    EXPECT_EQ(bookSplitFromText(QString()), BookSplit{});
    EXPECT_EQ(bookSplitFromText(QStringLiteral("volumes")), (BookSplit{SplitMode::PerVolume, 0}));
    // Surrounding spaces are trimmed. Zero and a word that is no number are rejected, not taken as
    // no split.
    EXPECT_EQ(bookSplitFromText(QStringLiteral(" 500 ")), (BookSplit{SplitMode::EveryChapters, 500}));
    EXPECT_EQ(bookSplitFromText(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(bookSplitFromText(QStringLiteral("every")), std::nullopt);
    // Writing a split and reading it back must give the same split.
    for (const BookSplit &split :
         {BookSplit{}, BookSplit{SplitMode::PerVolume, 0}, BookSplit{SplitMode::EveryChapters, 3}})
        EXPECT_EQ(bookSplitFromText(bookSplitText(split)), split);
}

} // namespace
