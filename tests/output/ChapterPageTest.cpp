/*
 * Checks ChapterToHtml, which turns a chapter's range of text lines into an HTML fragment, and
 * PageHead and chapterPage, which wrap a fragment in a page styled from the typography settings.
 * The fragment is a strong title followed by one P element for each non-blank line after the
 * heading line. Ids come from line positions, the indent from the space argument, and markup in
 * the text is escaped. The next volume's heading is dropped from the end of a volume's last
 * chapter.
 */
#include "output/ChapterPage.h"

#include <gtest/gtest.h>

namespace {

Chapter chapter(const QString &title, int pid, int page, int next, int index = 0)
{
    // The fifth field is always 1 here; only title, volume, range and index vary.
    return Chapter{title, pid, page, next, 1, index};
}

// Two volumes: lines 0-5 belong to the first, whose last chapter ends on the second
// volume's heading line (5); a blank line (3) sits inside the chapter.
const QStringList twoVolumeLines{
    QStringLiteral("第一章 开端"), QStringLiteral("　　第一段。"), QStringLiteral("  第二段。  "),
    QStringLiteral(" \t"),         QStringLiteral("第三段。"),     QStringLiteral(" 第 二 卷 "),
    QStringLiteral("第二章"),      QStringLiteral("正文"),
};

Book twoVolumes()
{
    return Book{Volume{QStringLiteral("第一卷"), 0, 1, 5, {}}, Volume{QStringLiteral("第二卷"), 5, 2, 8, {}}};
}

TEST(ChapterPageTest, FragmentNumbersLinesSkipsBlanksAndIndents)
{
    const QString html = ChapterToHtml(chapter(QStringLiteral("第一章 开端"), 1, 0, 5), twoVolumes(), twoVolumeLines,
                                       3);
    EXPECT_EQ(html,
              QStringLiteral(" <strong id=\"1\">第一章 开端</strong> \r\n"
                             "<P id=\"1\">　　第一段。</P>\r\n"
                             "<P id=\"2\">　　第二段。</P>\r\n"
                             "<P id=\"4\">　　第三段。</P>"));
}

TEST(ChapterPageTest, IndentFollowsSpace)
{
    const Chapter shown = chapter(QStringLiteral("t"), 1, 3, 5);
    const struct {
        int space;
        QString paragraph;
    } cases[] = {
        {1, QStringLiteral("<P id=\"4\">第三段。</P>")},
        {0, QStringLiteral("<P id=\"4\">　　第三段。</P>")}, // unset counts as the default
        {5, QStringLiteral("<P id=\"4\">　　　　第三段。</P>")},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(ChapterToHtml(shown, twoVolumes(), twoVolumeLines, c.space).endsWith(c.paragraph)) << c.space;
}

TEST(ChapterPageTest, LastChapterOfAVolumeHidesTheNextVolumeHeading)
{
    const Chapter last = chapter(QStringLiteral("第一章"), 1, 0, 6, lastChapterIndex);
    EXPECT_TRUE(
        ChapterToHtml(last, twoVolumes(), twoVolumeLines, 1).endsWith(QStringLiteral("<P id=\"4\">第三段。</P>")));
    // Not the last chapter, or no volume after it: the line stays.
    const QString kept = QStringLiteral("<P id=\"5\">第 二 卷</P>");
    EXPECT_TRUE(
        ChapterToHtml(chapter(QStringLiteral("第一章"), 1, 0, 6), twoVolumes(), twoVolumeLines, 1).endsWith(kept));
    EXPECT_TRUE(ChapterToHtml(last, Book{twoVolumes().first()}, twoVolumeLines, 1).endsWith(kept));
}

TEST(ChapterPageTest, MarkupInTheTextIsEscaped)
{
    const QStringList lines{QStringLiteral("<b>"), QStringLiteral("<img src=x onerror=alert(1)> & \"q\""),
                            QStringLiteral("<script>x()</script>")};
    const QString html = ChapterToHtml(chapter(QStringLiteral("<i>标题</i>"), 1, 0, 3), Book{}, lines, 1);
    EXPECT_EQ(html,
              QStringLiteral(" <strong id=\"1\">&lt;i&gt;标题&lt;/i&gt;</strong> \r\n"
                             "<P id=\"1\">&lt;img src=x onerror=alert(1)&gt; &amp; &quot;q&quot;</P>\r\n"
                             "<P id=\"2\">&lt;script&gt;x()&lt;/script&gt;</P>"));
}

TEST(ChapterPageTest, ChapterWithoutBodyIsOnlyItsTitle)
{
    // A range holding only the heading line gives the title with no trailing line break.
    EXPECT_EQ(ChapterToHtml(chapter(QStringLiteral("空"), 1, 6, 7), twoVolumes(), twoVolumeLines, 3),
              QStringLiteral(" <strong id=\"7\">空</strong> "));
    // A range reaching past the text stops at its end.
    EXPECT_TRUE(ChapterToHtml(chapter(QStringLiteral("二"), 2, 6, 99), twoVolumes(), twoVolumeLines, 1)
                    .endsWith(QStringLiteral("<P id=\"7\">正文</P>")));
}

TEST(ChapterPageTest, HeadCarriesTheTypographyAsStored)
{
    // A default TBookPram gives the styles checked below.
    TBookPram typography;
    const QString head = PageHead(typography);
    EXPECT_TRUE(head.startsWith(QStringLiteral(" <html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n <head>\r\n")));
    EXPECT_TRUE(head.contains(
        QStringLiteral("\r\np{display: block;font-size:1em; line-height:1.6em;  margin:0em auto; border:0pt}\r\n"
                       "strong {display: block;font-size:1.2em;margin:0em auto;line-height:1.6em; border:0pt}\r\n"
                       "</style>\r\n\r\n</head>\r\n <body >\r\n")));
    EXPECT_TRUE(head.endsWith(QStringLiteral(" <body >\r\n")));

    // ItemAlign 2 centres the headings and 3 aligns them right; TextSisz sets the paragraph font
    // size in em.
    typography.ItemAlign = 2;
    typography.TextSisz = QStringLiteral("1.3");
    EXPECT_TRUE(PageHead(typography).contains(QStringLiteral("border:0pt;text-align:center}")));
    EXPECT_TRUE(PageHead(typography).contains(QStringLiteral("font-size:1.3em; line-height")));
    typography.ItemAlign = 3;
    EXPECT_TRUE(PageHead(typography).contains(QStringLiteral("border:0pt;text-align:right}")));
}

TEST(ChapterPageTest, PageWrapsTheFragmentAndSkipsBlankOnes)
{
    const TBookPram typography;
    // The page is the head, the fragment, a CRLF and the closing tags.
    EXPECT_EQ(chapterPage(typography, QStringLiteral(" <strong id=\"1\">t</strong> ")),
              PageHead(typography) + QStringLiteral(" <strong id=\"1\">t</strong> \r\n</body></html>"));
    // A fragment of only whitespace yields no page at all.
    EXPECT_TRUE(chapterPage(typography, QStringLiteral(" \r\n")).isEmpty());
}

} // namespace
