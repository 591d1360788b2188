#include "analysis/InsertChapter.h"
#include "TestSupport.h"
#include "analysis/FormatJuanZhang.h"
#include "text/Base64.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(InsertChapterTest, PromptCaptionShortensLongLines)
{
    const QString fifteen(15, QChar(0x5B57));
    // Leading ideographic spaces and trailing blanks are trimmed, and fifteen characters stay
    // whole. The sixteen-character line is cut to ten characters, then ......, then its full
    // length in brackets.
    EXPECT_EQ(splitLineCaption(QStringLiteral("　　") + fifteen + QStringLiteral("  ")), fifteen);
    EXPECT_EQ(splitLineCaption(QStringLiteral("一二三四五六七八九十壹贰叁肆伍陆")),
              QStringLiteral("一二三四五六七八九十......(16)"));
}

TEST(InsertChapterTest, TitleIsCutAfterTwentyFiveCharacters)
{
    const QString thirty = QString(25, QChar(0x7532)) + QStringLiteral("乙乙乙乙乙");
    // Thirty characters keep the first 25 and gain ......, while a short title is only trimmed.
    EXPECT_EQ(insertedChapterTitle(thirty), QString(25, QChar(0x7532)) + QStringLiteral("......"));
    EXPECT_EQ(insertedChapterTitle(QStringLiteral("  短标题 ")), QStringLiteral("短标题"));
}

class InsertChapterAtLineTest : public ::testing::Test {
protected:
    // One volume, chapters at lines 0 and 12, six body lines between each heading and the next.
    void SetUp() override
    {
        for (int i = 0; i < 24; ++i)
            workspace.TxtLines.append(QStringLiteral("　　正文第%1行，内容。").arg(i));
        workspace.TxtLines.replace(0, QStringLiteral("第一章 开始"));
        workspace.TxtLines.replace(12, QStringLiteral("第二章 继续"));
        workspace.BookJson = Book{Volume{QStringLiteral("正文"),
                                         0,
                                         1,
                                         24,
                                         {Chapter{QStringLiteral("第一章 开始"), 1, 0, 12, 1, 0},
                                          Chapter{QStringLiteral("第二章 继续"), 1, 12, 24, 2, lastChapterIndex}}}};
        NullStatusView silent;
        FormatJuanZhang(workspace, silent);
    }
    // No pruning at the start of the book, three body lines needed.
    ScopedSettings settings{QByteArrayLiteral("[system]\r\nkillzhang=0|3\r\n")};
    Workspace workspace;
};

TEST_F(InsertChapterAtLineTest, ShortLineBecomesTheHeadingAndTheBookIsRenumbered)
{
    const Chapter shown = workspace.BookJson.first().list.first();
    const TextLines before = workspace.TxtLines;
    ASSERT_TRUE(InsertChapterAtLine(workspace, shown, 6));

    const QList<Chapter> &chapters = workspace.BookJson.first().list;
    ASSERT_EQ(chapters.size(), 3);
    EXPECT_EQ(chapters[0].next, 6);
    EXPECT_EQ(chapters[1].Page, 6);
    EXPECT_EQ(chapters[1].next, 12);
    EXPECT_EQ(chapters[1].id, 2);
    EXPECT_EQ(chapters[1].item, QStringLiteral("正文第6行，内容。"));
    EXPECT_EQ(chapters[2].id, 3);
    EXPECT_EQ(chapters[2].index, lastChapterIndex);
    EXPECT_EQ(workspace.TxtLines, before);
}

TEST_F(InsertChapterAtLineTest, LongLineKeepsItsTextUnderANewHeading)
{
    const Chapter shown = workspace.BookJson.first().list.first();
    const QString paragraph = QString(25, QChar(0x7532)) + QString(1200, QChar(0x4E59));
    workspace.TxtLines.replace(6, paragraph);
    ASSERT_TRUE(InsertChapterAtLine(workspace, shown, 6));

    const QString title = QString(25, QChar(0x7532)) + QStringLiteral("......");
    ASSERT_EQ(workspace.TxtLines.size(), 25);
    EXPECT_EQ(workspace.TxtLines[6], title);
    EXPECT_EQ(workspace.TxtLines[7], paragraph);
    EXPECT_EQ(workspace.TxtLines[13], QStringLiteral("第二章 继续"));
    const QList<Chapter> &chapters = workspace.BookJson.first().list;
    ASSERT_EQ(chapters.size(), 3);
    EXPECT_EQ(chapters[0].next, 6);
    EXPECT_EQ(chapters[1].item, title);
    EXPECT_EQ(chapters[1].Page, 6);
    EXPECT_EQ(chapters[1].next, 13);
    EXPECT_EQ(chapters[2].Page, 13);
    EXPECT_EQ(chapters[2].next, 25);
    EXPECT_EQ(workspace.BookJson.first().next, 25);
    // The model's text form keeps the title in Base64.
    const QJsonObject stored
        = bookToJson(workspace.BookJson)[0].toObject()[QStringLiteral("list")].toArray()[1].toObject();
    EXPECT_EQ(stored[QStringLiteral("item")].toString(), EnBase64(title));
}

TEST_F(InsertChapterAtLineTest, SplittingAtTheFirstBodyLinePrunesTheEmptiedChapter)
{
    ASSERT_TRUE(InsertChapterAtLine(workspace, workspace.BookJson.first().list.first(), 1));
    const QList<Chapter> &chapters = workspace.BookJson.first().list;
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[0].Page, 1);
    EXPECT_EQ(chapters[1].Page, 12);
}

TEST_F(InsertChapterAtLineTest, LineOutsideTheTextChangesNothing)
{
    const Book before = workspace.BookJson;
    EXPECT_FALSE(InsertChapterAtLine(workspace, before.first().list.first(), 24));
    EXPECT_FALSE(InsertChapterAtLine(workspace, before.first().list.first(), -1));
    EXPECT_EQ(workspace.BookJson, before);
    // With the book cleared, even a line inside the text returns false.
    workspace.BookJson.clear();
    EXPECT_FALSE(InsertChapterAtLine(workspace, before.first().list.first(), 3));
}

} // namespace
