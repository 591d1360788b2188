// The heading styles of web-novel files that the default rules split with no option given.

#include "BookOutline.h"
#include "NovelText.h"
#include "TestSupport.h"

#include "analysis/AnalyseJuanZhang.h"

#include <gtest/gtest.h>

namespace {

// Twelve chapters per novel, so each expected contents list has thirteen titles with 前言.
constexpr int chapterCount = 12;

// heading builds the text line for chapter n and title builds the contents entry for it. The two
// often differ: brackets and words such as 正文 or VIP卷 are dropped, and Chinese numerals become
// Arabic ones.
struct StyleCase {
    const char *name;
    std::function<QString(int)> heading;
    std::function<QString(int)> title; // as the contents show it
};

// Fills %1 in a UTF-8 pattern so the cases can be written as plain literals.
QString arg(const char *pattern, const QString &value) { return QString::fromUtf8(pattern).arg(value); }

// The expected contents always begin with 前言, followed by the titles of chapters 1 to chapterCount
// in order.
QStringList expectedTitles(const std::function<QString(int)> &title)
{
    QStringList titles{QStringLiteral("前言")};
    for (int n = 1; n <= chapterCount; ++n)
        titles.append(title(n));
    return titles;
}

// Runs the full analysis on a fresh workspace with pruning limits 10 and 5 and a silent status
// view. Only the resulting book is returned.
Book analysed(const QStringList &lines)
{
    Workspace workspace = workspaceWithLines(lines);
    NullStatusView silent;
    AnalyseJuanZhang(workspace, silent, KillZhangLimits{10, 5});
    return workspace.BookJson;
}

TEST(HeadingStylesTest, EveryStyleGivesItsChaptersAndNothingElse)
{
    ScopedSettings settings;
    const auto cn = [](int n) { return chineseNumber(n); };
    const auto arabic = [](int n) { return QString::number(n); };
    const StyleCase cases[] = {
        {"bracketed heading with its title inside", [&](int n) { return arg("【第%1章 山河】", cn(n)); },
         [&](int n) { return arg("第%1章 山河", arabic(n)); }},
        {"bracketed number, title after", [&](int n) { return arg("【第%1章】山河", arabic(n)); },
         [&](int n) { return arg("第%1章 山河", arabic(n)); }},
        {"framed in 〖〗", [&](int n) { return arg("〖第%1章〗", cn(n)); },
         [&](int n) { return arg("第%1章", arabic(n)); }},
        {"framed in 「」", [&](int n) { return arg("「第%1章」", cn(n)); },
         [&](int n) { return arg("第%1章", arabic(n)); }},
        {"正文 before the heading", [&](int n) { return arg("正文 第%1章 山河", cn(n)); },
         [&](int n) { return arg("第%1章 山河", arabic(n)); }},
        {"VIP卷 before the heading", [&](int n) { return arg("VIP卷 第%1章", cn(n)); },
         [&](int n) { return arg("第%1章", arabic(n)); }},
        {"Chapter N and a title", [&](int n) { return arg("Chapter %1 The River", arabic(n)); },
         [&](int n) { return arg("Chapter %1 The River", arabic(n)); }},
        {"Chapter N: title", [&](int n) { return arg("Chapter %1: Home Again", arabic(n)); },
         [&](int n) { return arg("Chapter %1: Home Again", arabic(n)); }},
        {"CHAPTER in Roman numbers", [&](int n) { return arg("CHAPTER %1", romanNumber(n)); },
         [&](int n) { return arg("CHAPTER %1", romanNumber(n)); }},
        {"numeral and 、", [&](int n) { return arg("%1、山河", cn(n)); }, [&](int n) { return arg("%1、山河", cn(n)); }},
        {"numeral and full-width stop", [&](int n) { return arg("%1．山河", cn(n)); },
         [&](int n) { return arg("%1．山河", cn(n)); }},
        {"第N话", [&](int n) { return arg("第%1话 山河", cn(n)); }, [&](int n) { return arg("第%1话 山河", arabic(n)); }},
        {"第N集 in brackets", [&](int n) { return arg("【第%1集】山河", cn(n)); },
         [&](int n) { return arg("第%1集 山河", arabic(n)); }},
        {"第N幕", [&](int n) { return arg("第%1幕 山河", cn(n)); }, [&](int n) { return arg("第%1幕 山河", arabic(n)); }},
        {"a blank and a full-width space before the title", [&](int n) { return arg("第%1回 　山河", arabic(n)); },
         [&](int n) { return arg("第%1回 山河", arabic(n)); }},
    };
    // Every style runs in one loop, so SCOPED_TRACE tags a failure with the style's name.
    for (const StyleCase &style : cases) {
        SCOPED_TRACE(style.name);
        EXPECT_EQ(chapterTitles(analysed(novelLines(chapterCount, style.heading))), expectedTitles(style.title));
    }
}

TEST(HeadingStylesTest, SpeechAndProseThatLookLikeHeadingsStayText)
{
    ScopedSettings settings;
    QStringList lines = novelLines(chapterCount, [](int n) { return QStringLiteral("第%1章 山河").arg(n); });
    // A quoted 第一章 inside speech is inserted at index 8, and a prose line opening with 尾声 goes
    // three lines from the end. Neither may become a chapter, so the count stays at thirteen and
    // chapter 12 stays last.
    lines.insert(8, QStringLiteral("「第一章说的是什么？」他问。"));
    lines.insert(lines.size() - 3, QStringLiteral("尾声渐渐远去，山路上只剩他一个人。"));
    const QStringList titles = chapterTitles(analysed(lines));
    EXPECT_EQ(titles.size(), chapterCount + 1);
    EXPECT_EQ(titles.last(), QStringLiteral("第12章 山河"));
}

TEST(HeadingStylesTest, ExtrasAfterTheLastChapterAreChaptersOfTheirOwn)
{
    ScopedSettings settings;
    QStringList lines = novelLines(chapterCount, [](int n) { return QStringLiteral("第%1章 山河").arg(n); });
    // Five extras follow chapter 12, each with six body lines. Each must become its own chapter,
    // giving 1 + 12 + 5 = 18 titles.
    for (const QString &extra : {QStringLiteral("番外一 重逢"), QStringLiteral("番外二"), QStringLiteral("后记"),
                                 QStringLiteral("尾声"), QStringLiteral("完本感言")}) {
        lines.append(extra);
        lines += QStringList(6, QStringLiteral("　　多年以后，他又回到了那座山。"));
    }
    const QStringList titles = chapterTitles(analysed(lines));
    ASSERT_EQ(titles.size(), chapterCount + 6);
    // mid(chapterCount + 1) skips 前言 and the twelve chapters, leaving the five extras in their
    // order.
    EXPECT_EQ(titles.mid(chapterCount + 1),
              (QStringList{QStringLiteral("番外一 重逢"), QStringLiteral("番外二"), QStringLiteral("后记"),
                           QStringLiteral("尾声"), QStringLiteral("完本感言")}));
}

// A heading whose text follows on the same line, too long for a title, is split when its
// number is the one missing from the sequence: in the middle and at the end of the book.
TEST(HeadingStylesTest, AHeadingThatRunsOnIntoItsTextIsSplit)
{
    ScopedSettings settings;
    // The sentence is repeated six times so the heading with its text joined on is well past any
    // title length.
    const QString prose = QStringLiteral("且说那日天色将晚，众人走到山下，只见一座古庙立在路旁。").repeated(6);
    const auto heading = [&](int n) {
        const QString title = QStringLiteral("第%1回　径回东土　五圣成真").arg(chineseNumber(n));
        // Only chapters 6 and 12 carry their prose on the heading line; every other heading stands
        // alone.
        return n == 6 || n == chapterCount ? title + prose : title;
    };
    Workspace workspace = workspaceWithLines(novelLines(chapterCount, heading));
    NullStatusView silent;
    AnalyseJuanZhang(workspace, silent, KillZhangLimits{10, 5});
    const QStringList titles = chapterTitles(workspace.BookJson);
    ASSERT_EQ(titles.size(), chapterCount + 1);
    for (int n : {6, chapterCount}) {
        // The expected title has an Arabic number and one blank after 回, but keeps the ideographic
        // space between the two title halves.
        EXPECT_EQ(titles[n], QStringLiteral("第%1回 径回东土　五圣成真").arg(n));
        const Chapter &chapter = workspace.BookJson.first().list[n];
        // The prose must sit on the line right after the chapter's Page line, so the split puts
        // the text on a line of its own. Index n in the list is chapter n, because index 0 is 前言.
        EXPECT_EQ(workspace.TxtLines[chapter.Page + 1], prose);
    }
}

} // namespace
