// Our KF8 (AZW3) writer, checked by independent readers: libmobi's mobitool, calibre's
// ebook-meta and ebook-convert, and the structure checker of the format notes.

#include "MobiBookFixtures.h"
#include "MobiReaders.h"
#include "TestSupport.h"

#include "output/Kf8Text.h"
#include "output/Kf8Writer.h"
#include "output/MobiWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString mobitool = QStringLiteral("mobitool");
const QString testFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

// Writes the book with the fixture cover and a view that shows nothing, and returns the writer's
// error text; the tests treat an empty string as success.
QString writeBook(const Workspace &workspace, const QString &path, const QByteArray &font = {})
{
    NullStatusView view;
    return writeAzw3(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, coverPng(), font, path, view);
}

// A typography unlike the defaults, so the style sheet shows it was used.
Workspace styledBookOf(const BookShape &shape)
{
    // Starts from the plain fixture book and changes only the typography, so the book's chapters
    // and text are the same as bookOf gives.
    Workspace workspace = bookOf(shape);
    TBookPram &book = workspace.Parm.BookPram;
    book.TextSisz = QStringLiteral("1.15");
    book.HangSize = QStringLiteral("1.6");
    book.DuanSize = QStringLiteral("0.4");
    book.ItemSize = QStringLiteral("1.45");
    book.ItemAlign = 2;
    return workspace;
}

// mobitool opens the book as KF8 with its title and author and no complaint, its raw text is
// exactly ours, and its EPUB export rebuilds the contents from our index. The structure
// checker finds every table consistent. libmobi reads labels from the first label record only
// (a limit it documents), so only the first checkedLabels labels are compared, and the shape.
void expectMobitoolAgrees(const Workspace &workspace, const QString &azw3, const QString &outDir,
                          const QByteArray &font = {}, int checkedLabels = std::numeric_limits<int>::max())
{
    // KF8CHECK is a path fixed at build time; only the last 3000 characters of the checker's
    // report are printed, so a long failing report does not flood the test log.
    const ToolRun check = runTool(QStringLiteral("python3"), {QStringLiteral(KF8CHECK), azw3});
    EXPECT_EQ(check.exitCode, 0) << check.output.right(3000).toStdString();

    const ToolRun info = runTool(mobitool, {azw3});
    EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Mobi version: 8"))) << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Title: ") + workspace.Parm.BookPram.BookName))
        << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Author: ") + workspace.Parm.BookPram.ZZName))
        << info.output.toStdString();
    // Matching "arning" without case catches both "Warning" and "warning" lines from mobitool.
    EXPECT_FALSE(info.output.contains(QLatin1String("arning"), Qt::CaseInsensitive)) << info.output.toStdString();

    // The dump and export below are read back under this base name, so the book's file name
    // decides the names of mobitool's output files.
    const QString stem = QFileInfo(azw3).completeBaseName();
    const ToolRun dump = runTool(mobitool, {QStringLiteral("-d"), QStringLiteral("-o"), outDir, azw3});
    ASSERT_EQ(dump.exitCode, 0) << dump.output.toStdString();
    const QByteArray rawml = readFile(outDir + QLatin1Char('/') + stem + QStringLiteral(".rawml"));
    // The expected text is rebuilt from the same inputs the writer had; the last argument must
    // follow whether a font was embedded (3 with one, 0 without), or the bytes will not match.
    const QByteArray ours
        = makeKf8Text(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, font.isEmpty() ? 0 : 3).text;
    // The sizes are compared on their own so that a mismatch reports two numbers, while the byte
    // comparison below prints no dump of what may be megabytes of text.
    EXPECT_EQ(rawml.size(), ours.size());
    EXPECT_TRUE(rawml == ours) << "the text read back differs from the text written";

    const ToolRun epub = runTool(mobitool, {QStringLiteral("-e"), QStringLiteral("-o"), outDir, azw3});
    ASSERT_EQ(epub.exitCode, 0) << epub.output.toStdString();
    const QList<ZipEntry> entries = readZip(outDir + QLatin1Char('/') + stem + QStringLiteral(".epub"));
    const QList<TocNode> toc = withLabelsUpTo(ncxTree(zipEntryEndingWith(entries, QStringLiteral(".ncx"))),
                                              checkedLabels);
    const QList<TocNode> expected = withLabelsUpTo(expectedToc(workspace.BookJson), checkedLabels);
    EXPECT_TRUE(toc == expected) << tocDifference(toc, expected);
}

TEST(Kf8Book, ThreeVolumesWithAFontReadByEveryReader)
{
    TempFolder folder;
    // The volume titles carry quotes, angle brackets, an ampersand, a bar and an emoji, so
    // escaping and characters outside the basic plane are exercised in the index and the text.
    const Workspace workspace = styledBookOf(
        {{QStringLiteral("第一卷 “开端” <上>"), QStringLiteral("第二卷 终局 & 尾声"), QStringLiteral("第三卷 x|外传😀")},
         3,
         60});
    const QByteArray font = readFile(testFont);
    // The font comes from the system font package; an empty read means it is not installed, and
    // the test stops rather than checking a book without a font.
    ASSERT_FALSE(font.isEmpty()) << "fonts-dejavu-core is missing";
    const QString azw3 = folder.filePath(QStringLiteral("book.azw3"));
    ASSERT_EQ(writeBook(workspace, azw3, font), QString());

    expectMobitoolAgrees(workspace, azw3, folder.path(), font);

    const QString cover = folder.filePath(QStringLiteral("cover.jpg"));
    const ToolRun meta = runTool(QStringLiteral("ebook-meta"), {azw3, QStringLiteral("--get-cover=") + cover});
    EXPECT_EQ(meta.exitCode, 0) << meta.output.toStdString();
    // The expected title and author hold <, & and curly quotes, so calibre must read the metadata
    // back unescaped.
    EXPECT_TRUE(meta.output.contains(QStringLiteral("Title               : 书名 <一> & “二”")))
        << meta.output.toStdString();
    EXPECT_TRUE(meta.output.contains(QStringLiteral("Author(s)           : 作者 “某人” <x>")))
        << meta.output.toStdString();
    EXPECT_TRUE(meta.output.contains(QStringLiteral("Languages           : zho"))) << meta.output.toStdString();
    // The cover is saved by ebook-meta to the given JPEG path, and the picture read from it must
    // keep this size.
    EXPECT_EQ(QImage(cover).size(), QSize(600, 800));

    // calibre turns the book back into an EPUB: nested contents, every chapter's text, the
    // style sheet of our typography and the font.
    const QString back = folder.filePath(QStringLiteral("back.epub"));
    // Without rescaling, calibre keeps our font sizes as they are.
    const ToolRun convert = runTool(QStringLiteral("ebook-convert"),
                                    {azw3, back, QStringLiteral("--disable-font-rescaling")});
    ASSERT_EQ(convert.exitCode, 0) << convert.output.toStdString();
    EXPECT_FALSE(convert.output.contains(QLatin1String("Traceback"))) << convert.output.toStdString();
    const QList<ZipEntry> entries = readZip(back);
    const QList<TocNode> toc = ncxTree(zipEntryEndingWith(entries, QStringLiteral(".ncx")));
    const QList<TocNode> expected = expectedToc(workspace.BookJson);
    // Unlike the mobitool check, calibre's contents are compared in full, with no label limit.
    EXPECT_TRUE(toc == expected) << tocDifference(toc, expected);

    const QStringList expectedBlocks = expectedBlockTexts(workspace.TxtLines, workspace.BookJson);
    EXPECT_EQ(epubBlockTexts(entries), expectedBlocks);

    QByteArray css;
    bool fontCameBack = false;
    for (const ZipEntry &entry : entries) {
        if (entry.name.endsWith(QLatin1String(".css")))
            css += entry.data;
        // A file counts as the font only if its bytes equal the embedded font exactly, so any
        // change to the font on the way through fails the test.
        fontCameBack = fontCameBack || entry.data == font;
    }
    EXPECT_TRUE(fontCameBack) << "no file of the EPUB is the embedded font";
    // The numbers are those styledBookOf set: 1.15 for text size, 1.6 for line height and 1.45 for
    // heading size, and text-align: center is expected from its ItemAlign of 2; DuanSize is not
    // checked here.
    for (const char *rule :
         {"font-size: 1.15em", "line-height: 1.6em", "font-size: 1.45em", "text-align: center", "@font-face"})
        EXPECT_TRUE(css.contains(rule)) << rule << "\n" << css.toStdString();
}

// Kindles and calibre take the writing mode from the style sheet and the page direction from
// the header; short numbers stand upright in the vertical lines.
TEST(Kf8Book, AVerticalBookStaysVerticalInCalibre)
{
    TempFolder folder;
    // Two volumes of two chapters, four lines each, so the contents have the two levels that the
    // h1 and h2 check below looks for.
    Workspace workspace = bookOf({{QStringLiteral("第一卷"), QStringLiteral("第二卷")}, 2, 4});
    workspace.Parm.BookPram.vertical = true;
    workspace.Parm.BookPram.language = QStringLiteral("zh-Hans");
    const QString azw3 = folder.filePath(QStringLiteral("vertical.azw3"));
    ASSERT_EQ(writeBook(workspace, azw3), QString());
    expectMobitoolAgrees(workspace, azw3, folder.path());

    const QString back = folder.filePath(QStringLiteral("back.epub"));
    const ToolRun convert = runTool(QStringLiteral("ebook-convert"), {azw3, back});
    ASSERT_EQ(convert.exitCode, 0) << convert.output.toStdString();
    QByteArray css;
    QByteArray pages;
    QByteArray opf;
    for (const ZipEntry &entry : readZip(back)) {
        if (entry.name.endsWith(QLatin1String(".css")))
            css += entry.data;
        else if (entry.name.endsWith(QLatin1String("html")))
            pages += entry.data;
        else if (entry.name.endsWith(QLatin1String(".opf")))
            opf = entry.data;
    }
    EXPECT_TRUE(css.contains("writing-mode: vertical-rl")) << css.toStdString();
    EXPECT_TRUE(css.contains("text-combine-upright: all")) << css.toStdString();
    EXPECT_TRUE(opf.contains("page-progression-direction=\"rtl\"")) << opf.toStdString();
    EXPECT_TRUE(pages.contains("<h2") && pages.contains("<h1")) << pages.left(3000).toStdString();
    // A number wrapped alone in a span is how the upright short numbers appear in calibre's pages.
    EXPECT_TRUE(pages.contains(">1</span>")) << pages.left(3000).toStdString();
}

TEST(Kf8Book, OneVolumeHasAOneLevelContents)
{
    TempFolder folder;
    const Workspace workspace = bookOf({{QStringLiteral("正文")}, 5, 12});
    const QString azw3 = folder.filePath(QStringLiteral("one.azw3"));
    ASSERT_EQ(writeBook(workspace, azw3), QString());
    // A single volume gives a contents of the five chapters alone, with no volume level above
    // them.
    ASSERT_EQ(expectedToc(workspace.BookJson).size(), 5);
    expectMobitoolAgrees(workspace, azw3, folder.path());
}

TEST(Kf8Book, TenThousandChaptersAndAHugeChapter)
{
    TempFolder folder;
    // The book is emptied and rebuilt by makeBook: 40 volumes of 250 chapters make 10 000
    // chapters.
    Workspace workspace = bookOf({{}, 0, 0});
    QStringList volumeTitles;
    for (int v = 1; v <= 40; ++v)
        volumeTitles.append(QStringLiteral("第%1卷").arg(v));
    makeBook(workspace, {volumeTitles, 250, 2});
    // One chapter of 200 000 characters on a single line.
    Chapter &huge = workspace.BookJson[7].list[100];
    workspace.TxtLines.replace(huge.Page + 1, QString(200000, QChar(0x6587)));
    const QString azw3 = folder.filePath(QStringLiteral("big.azw3"));
    ASSERT_EQ(writeBook(workspace, azw3), QString());
    // With 10 000 chapters the labels run past the first label record, so only the first 1000 are
    // compared, as the helper's comment explains.
    expectMobitoolAgrees(workspace, azw3, folder.path(), {}, 1000);
}

// Readers find a position by its element's aid: no two elements of a book share one, however
// many paragraphs a chapter has.
TEST(Kf8Book, AidsAreUniqueInTheBook)
{
    // One more than a million paragraphs in a single chapter, so the aids go past a million within
    // one chapter.
    constexpr int paragraphs = 1000001;
    Workspace workspace;
    workspace.TxtLines.append(u"第1章");
    for (int i = 0; i < paragraphs; ++i)
        workspace.TxtLines.append(u"文");
    workspace.TxtLines.append(u"第2章");
    workspace.TxtLines.append(u"文");
    // With 1000001 paragraphs, second is 1000002, the index of the second heading, and the second
    // chapter's text line is 1000003, the last line of the book.
    const int second = paragraphs + 1;
    Volume volume{QStringLiteral("不分卷"), 0, 1, second + 2, {}};
    volume.list = {Chapter{QStringLiteral("第1章"), 1, 0, second, 1, 0},
                   Chapter{QStringLiteral("第2章"), 1, second, second + 2, 2, lastChapterIndex}};
    workspace.BookJson = {volume};
    const QByteArray text = makeKf8Text(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, 0).text;
    QSet<QByteArray> aids;
    qsizetype count = 0;
    // Each match of ` aid="` is read up to the next quote; start skips the six characters of that
    // prefix, so the set holds the aid values alone.
    for (qsizetype at = text.indexOf(" aid=\""); at >= 0; at = text.indexOf(" aid=\"", at + 1)) {
        const qsizetype start = at + 6;
        aids.insert(text.sliced(start, text.indexOf('"', start) - start));
        ++count;
    }
    EXPECT_EQ(count, paragraphs + 5); // two bodies, two headings and the second chapter's line
    // A set as large as the count means no aid value appeared twice.
    EXPECT_EQ(aids.size(), count);
}

// Control characters of a title or author reach neither kind of book.
TEST(Kf8Book, MetadataHoldsNoControlCharacters)
{
    TempFolder folder;
    Workspace workspace = bookOf({{QStringLiteral("第一卷")}, 2, 1});
    // \x01 and the escape character are control characters, while "[31m" is printable, so the
    // title must come out as "标题[31m" with only the two controls removed.
    workspace.Parm.BookPram.BookName = QStringLiteral("标题\x01\x1b[31m");
    // The carriage return and line feed must both go, so "作者" followed by \r may not appear in
    // either file.
    workspace.Parm.BookPram.ZZName = QStringLiteral("作者\r\n");
    const QString azw3 = folder.filePath(QStringLiteral("a.azw3"));
    const QString mobi = folder.filePath(QStringLiteral("a.mobi"));
    ASSERT_EQ(writeBook(workspace, azw3), QString());
    NullStatusView view;
    ASSERT_EQ(writeMobi(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, coverPng(), mobi, view),
              QString());
    // The same checks run on the AZW3 and on the MOBI from the other writer, reading the raw file
    // bytes as UTF-8.
    for (const QString &path : {azw3, mobi}) {
        const QByteArray bytes = readFile(path);
        EXPECT_TRUE(bytes.contains(QStringLiteral("标题[31m").toUtf8())) << path.toStdString();
        EXPECT_FALSE(bytes.contains("\x1b[31m")) << path.toStdString();
        EXPECT_FALSE(bytes.contains(QStringLiteral("作者\r").toUtf8())) << path.toStdString();
    }
}

TEST(Kf8Book, FailuresLeaveNoFile)
{
    struct Case {
        const char *name;
        bool chapters;
        QByteArray cover;
        QByteArray font;
        QString expected;
    };
    // One case per kind of failure the writer reports before writing: a book with no chapters, a
    // cover that is no picture and font data that is no TrueType or OpenType font.
    const Case cases[] = {
        {"no chapters", false, coverPng(), {}, QStringLiteral("书中没有章节，无法生成AZW3")},
        {"not a picture",
         true,
         QByteArray("not a picture"),
         {},
         QStringLiteral("封面图片无法读取（只能使用 PNG 或 JPEG 图片）")},
        {"not a font", true, coverPng(), QByteArray("wOFF not a TrueType font"),
         QStringLiteral("嵌入的字体不是TrueType或OpenType字体")},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        // A chapter count of 0 gives the volume no chapters at all, the first failure case.
        Workspace workspace = bookOf({{QStringLiteral("卷")}, c.chapters ? 2 : 0, 3});
        // A file from an earlier run sits at the target path, so the test can see that a failing
        // write neither replaces it nor leaves any other file beside it.
        const QString azw3 = folder.write(QStringLiteral("old.azw3"), "an earlier book");
        NullStatusView view;
        const QString error = writeAzw3(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, c.cover,
                                        c.font, azw3, view);
        EXPECT_EQ(error, c.expected) << c.name;
        EXPECT_EQ(readFile(azw3), QByteArray("an earlier book")) << c.name;
        // Only the earlier file may remain in the folder; any extra entry would be a partial book
        // or a temporary file of the failed write.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.azw3")}) << c.name;
    }

    TempFolder folder;
    // A plain file named "blocked" stands where a folder is needed, so blocked/book.azw3 cannot be
    // created and the write must fail with the AZW3 write error.
    const QString blocked = folder.write(QStringLiteral("blocked"), "a file where the folder should be");
    const QString error = writeBook(bookOf({{QStringLiteral("卷")}, 2, 3}), blocked + QStringLiteral("/book.azw3"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("无法写入AZW3文件"))) << error.toStdString();
}

} // namespace
