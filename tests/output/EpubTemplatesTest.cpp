// The text of every EPUB document, byte for byte where the template fixes it.

#include "MobiReaders.h"
#include "OutputFixtures.h"

#include "output/EpubTemplates.h"
#include "output/XmlText.h"
#include "text/Version.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Joins the given lines with CRLF and adds no separator after the last one, so lines({"a", "b"})
// is "a\r\nb". A final empty entry therefore yields a trailing CRLF, which the NCX header below
// relies on.
QString lines(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(EpubTemplates, RandomIdsStartWithALetterAndDiffer)
{
    // Every identifier must start with the letter a and continue with ASCII letters and digits
    // only.
    const QRegularExpression form(QStringLiteral("^a[A-Za-z0-9]*$"));
    // Negative and zero lengths are included because the expected size is qMax(length, 1): -3 and
    // 0 must both give the one-character id "a".
    for (int length : {-3, 0, 1, 2, 16, 23}) {
        const QString id = MakeRandomId(length);
        EXPECT_EQ(id.size(), qMax(length, 1)) << length;
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
    }
    // A thousand ids of length 23 go into a set; any repeat would shrink it below 1000 and fail
    // the check.
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(MakeRandomId(23));
    EXPECT_EQ(ids.size(), 1000);
}

TEST(EpubTemplates, BookIdentifierIsAFreshUpperCaseGuidInBraces)
{
    // Braced, upper-case hex in groups of 8-4-4-4-12; lower-case digits or missing braces would
    // not match.
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString first = MakeBookUuid();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    // Two calls in a row must give different values, so the id cannot be fixed.
    EXPECT_NE(first, MakeBookUuid());
    // bookIdentifier drops the braces and prefixes urn:uuid:, keeping the hex as given.
    EXPECT_EQ(bookIdentifier(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000ABCD}")),
              QStringLiteral("urn:uuid:0A1B2C3D-0000-4000-8000-00000000ABCD"));
}

TEST(EpubTemplates, TitlePageSizes)
{
    struct Case {
        int w, h;
        const char *viewBox, *image;
    };
    // A 0 by 0 size falls back to 500 by 800, while a negative width is written as it stands,
    // "-5", with no correction.
    const Case cases[] = {
        {0, 0, "viewBox=\"0 0 500 800\"", "<image width=\"500\" height=\"800\" xlink:href=\"cover.png\"/>"},
        {-5, 1200, "viewBox=\"0 0 -5 1200\"", "<image width=\"-5\" height=\"1200\" xlink:href=\"cover.png\"/>"},
    };
    for (const Case &c : cases) {
        TRunPram run;
        run.FM_W = c.w;
        run.FM_H = c.h;
        const QString page = MakeTitlePage(run, QStringLiteral("zh-Hant"));
        EXPECT_TRUE(page.contains(QLatin1String(c.viewBox))) << c.w;
        EXPECT_TRUE(page.contains(QLatin1String(c.image))) << c.w;
        // Seventeen CRLFs means eighteen lines, and the count must not change with the size
        // values.
        EXPECT_EQ(page.count(QLatin1String("\r\n")), 17);
        EXPECT_TRUE(
            page.startsWith(QLatin1String("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"zh-Hant\">\r\n")));
    }
}

TEST(EpubTemplates, StyleSheetWithDefaultTypography)
{
    // Default book parameters: 1.6 line height in both the body and paragraph rules, and no
    // text-align in the heading rule.
    EXPECT_EQ(MakeStyleSheet(TBookPram()),
              lines({"body {",
                     "display: block;",
                     "font-size: 1em;",
                     "line-height: 1.6;",
                     "padding-left: 0;",
                     "padding-right: 0;",
                     "margin: 0 5pt",
                     "}",
                     "p {",
                     "display: block;",
                     "font-size: 1em;",
                     "margin:0em auto;  line-height:1.6em;border:0pt;",
                     "}",
                     "h1, h2 {",
                     "display: block;",
                     "font-size:1.2em;",
                     "font-weight: bold;",
                     "margin:0em 0 1em; line-height:1.6em;border:0pt;",
                     "page-break-after: avoid;",
                     "}",
                     ".page-end {",
                     "display: block;",
                     "page-break-before: avoid;",
                     "text-align: center;",
                     "margin: 0.5em 0 1em",
                     "}"}));
}

TEST(EpubTemplates, StyleSheetHeadingAlignment)
{
    // Only ItemAlign 2 (center) and 3 (right) add text-align; 1, 0 and the out-of-range 7 all
    // leave the heading rule without it.
    const std::pair<int, const char *> cases[] = {
        {1, "border:0pt;\r\npage-break-after"},
        {2, "border:0pt;text-align:center\r\npage-break-after"},
        {3, "border:0pt;text-align:right\r\npage-break-after"},
        {7, "border:0pt;\r\npage-break-after"},
        {0, "border:0pt;\r\npage-break-after"},
    };
    for (const auto &[align, ending] : cases) {
        TBookPram book;
        book.ItemAlign = align;
        // HangSize sets the em line height of the heading rule, so "1.5" must show up as
        // line-height:1.5em.
        book.HangSize = QStringLiteral("1.5");
        const QString css = MakeStyleSheet(book);
        // The alignment must come right after border:0pt; with no separator and before the CRLF,
        // so the test checks the whole run rather than the keyword alone.
        EXPECT_TRUE(css.contains(QLatin1String("line-height:1.5em;") + QLatin1String(ending))) << align;
    }
}

TEST(EpubTemplates, ContentOpfOfThreeChaptersInTwoVolumes)
{
    Workspace workspace = sampleWorkspace(QString());
    // The title holds &, < and > so the expected dc:title and docTitle can show each one escaped.
    workspace.Parm.BookPram.BookName = QStringLiteral("A & B <书>");
    // dc:date is the day of the run, so the expected text is built from today's date rather than
    // fixed.
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Compared byte for byte, including the trailing spaces on several lines, the bare chapter
    // item lines and the empty line after them. There is one Html_N item and one htmlN itemref per
    // chapter, and the volumes add none.
    const QString expected
        = lines({"<?xml version='1.0' encoding='utf-8'?>",
                 "<package xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"uuid_id\" version=\"2.0\"> ",
                 "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"http://www.idpf.org/2007/opf\"> ",
                 "    <dc:title>A &amp; B &lt;书&gt;</dc:title>",
                 "    <dc:creator>作者</dc:creator> ",
                 "    <dc:date>DATE</dc:date>  ",
                 "    <dc:language>zh</dc:language>",
                 "    <dc:contributor opf:role=\"bkp\">Quirn VERSION</dc:contributor> ",
                 "    <dc:identifier id=\"uuid_id\" opf:scheme=\"uuid\">{ID}</dc:identifier>",
                 "    <meta name=\"cover\" content=\"cover\"/>",
                 "  </metadata>",
                 "  <manifest> ",
                 "  <item href=\"toc.ncx\" id=\"ncx\" media-type=\"application/x-dtbncx+xml\"/>",
                 "  <item href=\"page_styles.css\" id=\"page_css\" media-type=\"text/css\"/>",
                 "  <item href=\"stylesheet.css\" id=\"css\" media-type=\"text/css\"/>",
                 "<item href=\"Html_0.html\" id=\"html0\" media-type=\"application/xhtml+xml\"/>",
                 "<item href=\"Html_1.html\" id=\"html1\" media-type=\"application/xhtml+xml\"/>",
                 "<item href=\"Html_2.html\" id=\"html2\" media-type=\"application/xhtml+xml\"/>",
                 "",
                 "<item href=\"cover.png\" id=\"cover\" media-type=\"image/png\"/>",
                 "<item href=\"titlepage.xhtml\" id=\"titlepage\" media-type=\"application/xhtml+xml\"/>",
                 "  </manifest>",
                 "  <spine toc=\"ncx\">",
                 "  <itemref idref=\"titlepage\"/> ",
                 "  <itemref idref=\"html0\"/>",
                 "  <itemref idref=\"html1\"/>",
                 "  <itemref idref=\"html2\"/>",
                 "</spine>",
                 " <guide>",
                 " <reference href=\"titlepage.xhtml\" title=\"封面\" type=\"cover\"/>",
                 " </guide>",
                 "</package> "})
              .replace(QLatin1String("DATE"), date)
              .replace(QLatin1String("VERSION"), GetAppVersion());
    // The identifier string is copied into dc:identifier unchanged; "{ID}" keeps its braces there.
    EXPECT_EQ(makeContentOpf(workspace.Parm.BookPram, workspace.BookJson, QStringLiteral("{ID}")), expected);

    // An empty author is left out rather than written empty.
    for (const char *author : {"", " "}) {
        // Both the empty and the blank author remove the whole creator line, including its CRLF,
        // so no empty dc:creator is written.
        workspace.Parm.BookPram.ZZName = QString::fromUtf8(author);
        EXPECT_EQ(makeContentOpf(workspace.Parm.BookPram, workspace.BookJson, QStringLiteral("{ID}")),
                  QString(expected).remove(QStringLiteral("    <dc:creator>作者</dc:creator> \r\n")));
    }
}

TEST(EpubTemplates, TocNcxOfThreeChaptersInTwoVolumes)
{
    Workspace workspace = sampleWorkspace(QString());
    // A volume title with a bar and angle brackets checks that the bar is kept and the brackets
    // escaped.
    workspace.BookJson[0].juanName = QStringLiteral("前|卷 <一>");
    // A chapterless volume inserted at index 1; the expected navMap has no entry for it and no
    // play order taken by it.
    workspace.BookJson.insert(1, Volume{QStringLiteral("空卷"), 6, 9, 7, {}});
    workspace.Parm.BookPram.BookName = QStringLiteral("A & B <书>");
    const QString ncx = makeTocNcx(workspace.Parm.BookPram, workspace.BookJson, QStringLiteral("{ID}"));

    // The random identifiers are the only varying text: replace them to compare the rest.
    static const QRegularExpression volumeId(QStringLiteral("<navPoint id=\"a[A-Za-z0-9]{22}22\""));
    static const QRegularExpression chapterId(QStringLiteral("<navPoint id=\"a[A-Za-z0-9]{22}\""));
    // Two volume ids plus three chapter ids must give five distinct values; the empty volume
    // contributes none.
    QSet<QString> ids;
    for (const QRegularExpression *form : {&volumeId, &chapterId}) {
        for (const QRegularExpressionMatch &match : form->globalMatch(ncx))
            ids.insert(match.captured());
    }
    EXPECT_EQ(ids.size(), 5);
    QString fixed = ncx;
    // Each random id becomes a fixed letter, leaving text that can be compared exactly.
    fixed.replace(volumeId, QStringLiteral("<navPoint id=\"V\""))
        .replace(chapterId, QStringLiteral("<navPoint id=\"C\""));

    // %1 is the play order, %2 the escaped label and %3 the file. The chained arg calls fill %1
    // first, then %2 and %3 together.
    const QString chapterEntry = QStringLiteral("    <navPoint id=\"C\" playOrder=\"%1\">\r\n     <navLabel>\r\n"
                                                "       <text>%2</text>\r\n     </navLabel>\r\n"
                                                "     <content src=\"%3\"/>\r\n   </navPoint>\r\n");
    // A volume's navPoint is left open so that its chapters nest inside it, and it is closed after
    // them.
    const QString volumeStart = QStringLiteral("<navPoint id=\"V\" playOrder=\"%1\">\r\n     <navLabel>\r\n"
                                               "       <text>%2</text>\r\n     </navLabel>\r\n"
                                               "     <content src=\"%3\"/>\r\n");
    // The volume takes its first chapter's play order and file: volume 1 and chapter 1 are both
    // order 1 in Html_0.html, and the second volume shares order 3 with chapter 3 in Html_2.html.
    // With nesting present, dtb:depth is 2.
    const QString expected
        = lines({"<?xml version='1.0' encoding='utf-8'?>",
                 "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\" xml:lang=\"zh\">", "  <head>",
                 "    <meta content=\"{ID}\" name=\"dtb:uid\"/>", "    <meta content=\"2\" name=\"dtb:depth\"/>",
                 "    <meta content=\"Quirn VERSION\" name=\"dtb:generator\"/>",
                 "    <meta content=\"0\" name=\"dtb:totalPageCount\"/>",
                 "    <meta content=\"0\" name=\"dtb:maxPageNumber\"/>", "  </head>", "  <docTitle>",
                 "    <text>A &amp; B &lt;书&gt;</text>", "  </docTitle>", "  <navMap>", ""})
              .replace(QLatin1String("VERSION"), GetAppVersion())
        + volumeStart.arg(1).arg(QStringLiteral("前|卷 &lt;一&gt;"), QStringLiteral("Html_0.html"))
        + chapterEntry.arg(1).arg(QStringLiteral("第1章 起始"), QStringLiteral("Html_0.html")) + QStringLiteral("\r\n")
        + chapterEntry.arg(2).arg(QStringLiteral("第2章 继续"), QStringLiteral("Html_1.html"))
        + QStringLiteral("\r\n   </navPoint>\r\n")
        + volumeStart.arg(3).arg(QStringLiteral("第二卷 终局"), QStringLiteral("Html_2.html"))
        + chapterEntry.arg(3).arg(QStringLiteral("第3章 x|结尾"), QStringLiteral("Html_2.html"))
        + QStringLiteral("\r\n   </navPoint>\r\n  </navMap>\r\n</ncx>");
    EXPECT_EQ(fixed, expected);
}

TEST(EpubTemplates, ChapterBodyIndentAndSpace)
{
    // The second line has a leading space, tab and ideographic space plus a trailing space, all
    // trimmed. The third holds only ideographic spaces, counts as blank and gives no paragraph.
    const QStringList text = {QStringLiteral("第1章 标题"), QStringLiteral(" \t　正文 "), QStringLiteral("　　"),
                              QStringLiteral("末行")};
    const Chapter chapter{QStringLiteral("第1章 标题"), 1, 0, 4, 1, lastChapterIndex};
    // Each case gives Space, the indent expected and the Space left in the book afterwards. 1
    // gives no indent, 3 gives two ideographic spaces and 4 three, so n gives n-1. 0 is rewritten
    // to 3, giving two, and -2 gives none and is kept.
    const std::tuple<int, const char *, int> cases[] = {
        {1, "", 1}, {4, "　　　", 4}, {0, "　　", 3}, {-2, "", -2}, {3, "　　", 3},
    };
    for (const auto &[space, indent, storedSpace] : cases) {
        TBookPram book;
        book.Space = space;
        const QString in = QString::fromUtf8(indent);
        EXPECT_EQ(MakeChapterBody(book, text, chapter),
                  QStringLiteral(" <h2>第1章 标题</h2> \r\n<p>%1正文</p>\r\n<p>%1末行</p>").arg(in))
            << space;
        // MakeChapterBody writes the changed Space back into the book it is given, which is why
        // the book is rebuilt each round.
        EXPECT_EQ(book.Space, storedSpace) << space;
    }
}

TEST(EpubTemplates, ChapterBodyRanges)
{
    const QStringList text = {QStringLiteral("第1章 a"), QString(), QStringLiteral("  "), QStringLiteral("第2章 b"),
                              QStringLiteral("x < y & z")};
    struct Case {
        int page, next;
        const char *body;
    };
    // The heading comes from the chapter title "T", not from the text line at page. The body runs
    // from page + 1 to next - 1, and a next past the end stops at the last line.
    const Case cases[] = {
        {0, 3, " <h2>T</h2> "},                                 // only blank lines
        {3, 4, " <h2>T</h2> "},                                 // no body line at all
        {3, 5, " <h2>T</h2> \r\n<p>　　x &lt; y &amp; z</p>"},  // escaped
        {3, 99, " <h2>T</h2> \r\n<p>　　x &lt; y &amp; z</p>"}, // next past the end
    };
    for (const Case &c : cases) {
        TBookPram book;
        EXPECT_EQ(MakeChapterBody(book, text, Chapter{QStringLiteral("T"), 1, c.page, c.next, 1, 0}),
                  QString::fromUtf8(c.body))
            << c.page << "-" << c.next;
    }
}

TEST(EpubTemplates, ChapterPageFrameAndBarTitle)
{
    TBookPram book;
    // The page title is a separate argument and is escaped there, while the h2 in the body keeps
    // its own text.
    const QString page = MakeChapterPage(QStringLiteral("x|第1章 <a>"),
                                         MakeChapterBody(book, {QStringLiteral("x|第1章"), QStringLiteral("文")},
                                                         Chapter{QStringLiteral("x|第1章"), 1, 0, 2, 1, 0}),
                                         QStringLiteral("zh-Hans"));
    // The frame surrounds the body with a head naming both stylesheets. It ends with an empty
    // page-end paragraph and a closing line with a trailing space.
    EXPECT_EQ(page,
              lines({"<?xml version='1.0' encoding='utf-8'?>",
                     " <html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"zh-Hans\">",
                     " <head>", "  <title>x|第1章 &lt;a&gt;</title>",
                     " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>",
                     "<link href=\"stylesheet.css\" rel=\"stylesheet\" type=\"text/css\"/>",
                     "<link href=\"page_styles.css\" rel=\"stylesheet\" type=\"text/css\"/>", "</head>",
                     " <body>", " <h2>x|第1章</h2> ", "<p>　　文</p>",
                     "<p class=\"page-end\"> </p>", "</body></html> "}));
}

// The sample book: 第一卷 开端 (第1章, 第2章 whose range ends with the line 第二卷 终局),
// 第二卷 终局 (第3章).
TEST(EpubTemplates, VolumeHeadingMovesToTheVolumesFirstPage)
{
    Workspace workspace = sampleWorkspace(QString());
    const Book &volumes = workspace.BookJson;
    TBookPram book;
    // The lambda reads the workspace lines and builds the frame of volume v, chapter c, so edits
    // made to TxtLines below show in later calls.
    auto body = [&](qsizetype v, qsizetype c) {
        return MakeChapterBody(book, workspace.TxtLines, volumes[v].list[c], chapterPageFrame(volumes, v, c));
    };
    // The first chapter of a volume gets the volume title as an h1 above its own h2, and body text
    // is escaped.
    EXPECT_EQ(body(0, 0),
              lines({" <h1>第一卷 开端</h1> ", " <h2>第1章 起始</h2> ",
                     "<p>　　正文一 a &lt; b &amp; c</p>", "<p>　　第二行</p>"}));
    // The last line of chapter 2's range is the next volume's heading, and it is left out of the
    // body.
    EXPECT_EQ(body(0, 1), lines({" <h2>第2章 继续</h2> ", "<p>　　内容</p>"}));
    EXPECT_EQ(body(1, 0),
              lines({" <h1>第二卷 终局</h1> ", " <h2>第3章 x|结尾</h2> ",
                     "<p>　　最后一行</p>"}));

    // Blanks do not count; a last line that is not the heading stays, and so does the
    // heading line when it is not the last one.
    workspace.TxtLines.replace(7, QStringLiteral("　第二卷　终 局 "));
    // Comparison ignores whitespace, so the spaced-out heading still matches the next volume title
    // and is still dropped.
    EXPECT_EQ(body(0, 1), lines({" <h2>第2章 继续</h2> ", "<p>　　内容</p>"}));
    const QString sixth = workspace.TxtLines[6].toString();
    workspace.TxtLines.replace(6, workspace.TxtLines[7]);
    workspace.TxtLines.replace(7, sixth);
    // The heading now stays as an ordinary paragraph, trimmed at both ends but keeping its inner
    // ideographic and ASCII spaces.
    EXPECT_EQ(body(0, 1),
              lines({" <h2>第2章 继续</h2> ", "<p>　　第二卷　终 局</p>", "<p>　　内容</p>"}));

    // A book of one volume shows no volume title.
    Book single{volumes[0]};
    EXPECT_TRUE(chapterPageFrame(single, 0, 0).volumeTitles.isEmpty());
    // closingHeadings holds the following volume's title with all spaces removed, and only for the
    // chapter whose range ends before that volume.
    EXPECT_EQ(chapterPageFrame(volumes, 0, 1).closingHeadings, QStringList{QStringLiteral("第二卷终局")});
    EXPECT_TRUE(chapterPageFrame(volumes, 0, 0).closingHeadings.isEmpty());
}

// A volume without chapters: its title opens the next volume's first page, above that volume's
// own, and no heading line is left in the chapter before. A trailing one keeps its line.
TEST(EpubTemplates, EmptyVolumeHeadingsShowOnce)
{
    Workspace workspace = sampleWorkspace(QString());
    workspace.TxtLines = {QStringLiteral("第一卷 甲"), QStringLiteral("第1章 子"), QStringLiteral("一"),
                          QStringLiteral("第二卷 空"), QString(), QStringLiteral("第三卷 丙"),
                          QStringLiteral("第2章 丑"), QStringLiteral("二"), QStringLiteral("第四卷 待续")};
    Volume first{QStringLiteral("第一卷 甲"), 0, 1, 3, {Chapter{QStringLiteral("第1章 子"), 1, 1, 6, 1, lastChapterIndex}}};
    Volume empty{QStringLiteral("第二卷 空"), 3, 2, 5, {}};
    Volume third{QStringLiteral("第三卷 丙"), 5, 3, 8, {Chapter{QStringLiteral("第2章 丑"), 3, 6, 9, 2, lastChapterIndex}}};
    Volume trailing{QStringLiteral("第四卷 待续"), 8, 4, 9, {}};
    const Book volumes{first, empty, third, trailing};
    TBookPram book;
    auto body = [&](qsizetype v) {
        return MakeChapterBody(book, workspace.TxtLines, volumes[v].list[0], chapterPageFrame(volumes, v, 0));
    };
    // Both headings inside chapter 1's range, and the blank line between them, are dropped,
    // leaving only 一.
    EXPECT_EQ(body(0), lines({" <h1>第一卷 甲</h1> ", " <h2>第1章 子</h2> ", "<p>　　一</p>"}));
    // The empty volume's h1 comes first, then the third volume's own. The trailing volume has no
    // following first page, so its heading line stays as a paragraph.
    EXPECT_EQ(body(2), lines({" <h1>第二卷 空</h1> ", " <h1>第三卷 丙</h1> ", " <h2>第2章 丑</h2> ", "<p>　　二</p>",
                              "<p>　　第四卷 待续</p>"}));
}

// A book without volumes (不分卷, or one volume with every chapter) lists its chapters alone;
// play orders count from 1 in reading order, a volume sharing its first chapter's.
TEST(EpubTemplates, TocNcxLevelsAndPlayOrders)
{
    // Chapter n has its heading at line n and ends before line n + 1, so each chapter is one line
    // long.
    const auto chapters = [](int first, int count) {
        QList<Chapter> list;
        for (int n = first; n < first + count; ++n)
            list.append(Chapter{QStringLiteral("第%1章 竖线|之后").arg(n), 1, n, n + 1, n, 0});
        return list;
    };
    struct Case {
        const char *name;
        Book book;
        int depth;
        QStringList tree; // labels in reading order, chapters of a volume indented
        QList<int> playOrders;
    };
    // A 不分卷 volume, or one real volume beside a chapterless one, gives depth 1 with chapters at
    // the top level. Only two volumes with chapters give depth 2.
    const Case cases[] = {
        {"one chapter",
         {Volume{QStringLiteral("不分卷"), 0, 1, 2, chapters(1, 1)}},
         1,
         {QStringLiteral("第1章 竖线|之后")},
         {1}},
        {"two chapters, 不分卷",
         {Volume{QStringLiteral("不分卷"), 0, 1, 3, chapters(1, 2)}},
         1,
         {QStringLiteral("第1章 竖线|之后"), QStringLiteral("第2章 竖线|之后")},
         {1, 2}},
        {"one real volume and an empty one",
         {Volume{QStringLiteral("第一卷"), 0, 1, 3, chapters(1, 2)}, Volume{QStringLiteral("空卷"), 3, 2, 3, {}}},
         1,
         {QStringLiteral("第1章 竖线|之后"), QStringLiteral("第2章 竖线|之后")},
         {1, 2}},
        {"two volumes",
         {Volume{QStringLiteral("第一卷 上|下"), 0, 1, 2, chapters(1, 1)},
          Volume{QStringLiteral("第二卷"), 2, 2, 4, chapters(2, 2)}},
         2,
         {QStringLiteral("第一卷 上|下"), QStringLiteral("  第1章 竖线|之后"), QStringLiteral("第二卷"),
          QStringLiteral("  第2章 竖线|之后"), QStringLiteral("  第3章 竖线|之后")},
         {1, 1, 2, 2, 3}},
    };
    // Captures every play order in document order, volumes and chapters alike.
    static const QRegularExpression playOrder(QStringLiteral("playOrder=\"(\\d+)\""));
    for (const Case &c : cases) {
        const QString ncx = makeTocNcx(TBookPram(), c.book, QStringLiteral("{ID}"));
        EXPECT_TRUE(ncx.contains(QStringLiteral("<meta content=\"%1\" name=\"dtb:depth\"/>").arg(c.depth))) << c.name;
        QStringList tree;
        // The NCX bytes are parsed back into nodes, so the nesting is checked by structure rather
        // than by its text.
        for (const TocNode &node : ncxTree(ncx.toUtf8())) {
            tree.append(node.label);
            for (const TocNode &child : node.children)
                tree.append(QStringLiteral("  ") + child.label);
        }
        EXPECT_EQ(tree, c.tree) << c.name;
        QList<int> orders;
        for (const QRegularExpressionMatch &match : playOrder.globalMatch(ncx))
            orders.append(match.captured(1).toInt());
        EXPECT_EQ(orders, c.playOrders) << c.name;
    }
}

TEST(EpubTemplates, XmlTextEscapesAndDropsForbiddenCharacters)
{
    // <, >, & and the double quote are escaped and the apostrophe kept. Controls other than tab,
    // U+FFFE and a lone high surrogate are removed, while a proper surrogate pair such as an emoji
    // is kept.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a < b & c"), QStringLiteral("a &lt; b &amp; c")},
        {QStringLiteral("\"x\" > 'y'"), QStringLiteral("&quot;x&quot; &gt; 'y'")},
        {QStringLiteral("tab\tok\u0001\u001F gone\uFFFE"), QStringLiteral("tab\tok gone")},
        {QStringLiteral("😀 kept"), QStringLiteral("😀 kept")},
        {QString(QChar(0xD800)) + QStringLiteral("lone"), QStringLiteral("lone")},
        {QStringLiteral("中文"), QStringLiteral("中文")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(xmlText(in), out) << in.toStdString();
}

TEST(EpubTemplates, VerticalLinesSetShortNumbersUpright)
{
    // In vertical mode a run of one to three ASCII digits is wrapped in an upright span. The
    // four-digit 2024 and full-width digits are left as they are.
    const std::pair<const char *, const char *> cases[] = {
        {"第12回", "第<span class=\"upright\">12</span>回"},
        {"第123章", "第<span class=\"upright\">123</span>章"},
        {"2024年的1天", "2024年的<span class=\"upright\">1</span>天"}, // four digits stay sideways
        {"7", "<span class=\"upright\">7</span>"},
        {"１２", "１２"}, // full-width digits stand upright by themselves
    };
    for (const auto &[line, shown] : cases) {
        TBookPram book;
        book.vertical = true;
        // Space 1 gives no indent, so the paragraph holds only the converted line.
        book.Space = 1;
        const QString body = MakeChapterBody(book, {QStringLiteral("T"), QString::fromUtf8(line)},
                                             Chapter{QStringLiteral("T"), 1, 0, 2, 1, 0});
        EXPECT_EQ(body, QStringLiteral(" <h2>T</h2> \r\n<p>") + QString::fromUtf8(shown) + QStringLiteral("</p>")) << line;
        // Without vertical mode, no line gets a span, whatever digits it has.
        book.vertical = false;
        EXPECT_FALSE(MakeChapterBody(book, {QStringLiteral("T"), QString::fromUtf8(line)},
                                     Chapter{QStringLiteral("T"), 1, 0, 2, 1, 0})
                         .contains(QLatin1String("span")));
    }
}
