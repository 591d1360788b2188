// Our MOBI writer, checked by independent readers: libmobi's mobitool and calibre's
// ebook-meta and ebook-convert.

#include "MobiBookFixtures.h"
#include "MobiReaders.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include "core/Workspace.h"

#include "output/MobiHtml.h"
#include "output/MobiWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString mobitool = QStringLiteral("mobitool");

QString writeBook(const Workspace &workspace, const QString &path)
{
    NullStatusView view;
    return writeMobi(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, coverPng(), path, view);
}

// How index labels compare with the titles: whole, or (for books whose titles are cut to fit
// the label records readers take) as non-empty beginnings of them.
enum class LabelCheck {
    Whole,
    Prefix
};

bool labelsAgree(const QList<TocNode> &toc, const QList<TocNode> &expected, LabelCheck check)
{
    if (check == LabelCheck::Whole)
        return toc == expected;
    const auto agrees = [](const TocNode &node, const TocNode &title) {
        return node.label.isEmpty() == title.label.isEmpty() && title.label.startsWith(node.label);
    };
    if (toc.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < toc.size(); ++i) {
        if (!agrees(toc[i], expected[i]) || toc[i].children.size() != expected[i].children.size())
            return false;
        for (size_t c = 0; c < toc[i].children.size(); ++c) {
            if (!agrees(toc[i].children[c], expected[i].children[c]))
                return false;
        }
    }
    return true;
}

// mobitool's own checks: it opens the book cleanly, its text is exactly the HTML we wrote,
// and its EPUB export rebuilds the table of contents from our index. libmobi reads labels
// from the first label record only (a limit it documents), so for a book with more labels
// than one record holds, only the first checkedLabels labels are compared, and the shape.
void expectMobitoolAgrees(const Workspace &workspace, const QString &mobi, const QString &outDir,
                          int checkedLabels = std::numeric_limits<int>::max(), LabelCheck check = LabelCheck::Whole)
{
    const ToolRun info = runTool(mobitool, {mobi});
    EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Title: ") + workspace.Parm.BookPram.BookName))
        << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Author: ") + workspace.Parm.BookPram.ZZName))
        << info.output.toStdString();
    EXPECT_FALSE(info.output.contains(QLatin1String("arning"), Qt::CaseInsensitive)) << info.output.toStdString();

    const QString stem = QFileInfo(mobi).completeBaseName();
    const ToolRun dump = runTool(mobitool, {QStringLiteral("-d"), QStringLiteral("-o"), outDir, mobi});
    ASSERT_EQ(dump.exitCode, 0) << dump.output.toStdString();
    const QByteArray rawml = readFile(outDir + QLatin1Char('/') + stem + QStringLiteral(".rawml"));
    const QByteArray ours = makeMobiHtml(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson).text;
    EXPECT_EQ(rawml.size(), ours.size());
    EXPECT_TRUE(rawml == ours) << "the text read back differs from the HTML written";

    const ToolRun epub = runTool(mobitool, {QStringLiteral("-e"), QStringLiteral("-o"), outDir, mobi});
    ASSERT_EQ(epub.exitCode, 0) << epub.output.toStdString();
    const QList<ZipEntry> entries = readZip(outDir + QLatin1Char('/') + stem + QStringLiteral(".epub"));
    const QList<TocNode> toc = withLabelsUpTo(ncxTree(zipEntryEndingWith(entries, QStringLiteral(".ncx"))),
                                              checkedLabels);
    const QList<TocNode> expected = withLabelsUpTo(expectedToc(workspace.BookJson), checkedLabels);
    EXPECT_TRUE(labelsAgree(toc, expected, check)) << tocDifference(toc, expected);
}

// calibre turns the book back into an EPUB: its table of contents (which it takes from
// the inline one the guide names) and the text of every chapter must be ours.
void expectCalibreReadsBack(const Workspace &workspace, const QString &mobi, const QString &outDir)
{
    const QString back = outDir + QStringLiteral("/back.epub");
    const ToolRun convert = runTool(QStringLiteral("ebook-convert"), {mobi, back});
    ASSERT_EQ(convert.exitCode, 0) << convert.output.toStdString();
    EXPECT_FALSE(convert.output.contains(QLatin1String("Traceback"))) << convert.output.toStdString();
    const QList<ZipEntry> entries = readZip(back);
    const QList<TocNode> toc = ncxTree(zipEntryEndingWith(entries, QStringLiteral(".ncx")));
    const QList<TocNode> expected = expectedToc(workspace.BookJson);
    EXPECT_TRUE(toc == expected) << tocDifference(toc, expected);

    const QStringList expectedBlocks = expectedBlockTexts(workspace.TxtLines, workspace.BookJson);
    const QStringList blocks = epubBlockTexts(entries);
    ASSERT_GE(blocks.size(), expectedBlocks.size());
    for (qsizetype i = 0; i < expectedBlocks.size(); ++i)
        ASSERT_EQ(blocks[i].toStdString(), expectedBlocks[i].toStdString()) << "block " << i;
}

TEST(MobiBook, TwoLevelBookReadByEveryReader)
{
    TempFolder folder;
    const Workspace workspace = bookOf(
        {{QStringLiteral("第一卷 “开端” <上>"), QStringLiteral("第二卷 终局 & 尾声"), QStringLiteral("第三卷 x|外传")},
         3,
         60});
    const QString mobi = folder.filePath(QStringLiteral("book.mobi"));
    ASSERT_EQ(writeBook(workspace, mobi), QString());

    expectMobitoolAgrees(workspace, mobi, folder.path());

    const QString cover = folder.filePath(QStringLiteral("cover.jpg"));
    const ToolRun meta = runTool(QStringLiteral("ebook-meta"), {mobi, QStringLiteral("--get-cover=") + cover});
    EXPECT_EQ(meta.exitCode, 0) << meta.output.toStdString();
    EXPECT_TRUE(meta.output.contains(QStringLiteral("Title               : 书名 <一> & “二”")))
        << meta.output.toStdString();
    EXPECT_TRUE(meta.output.contains(QStringLiteral("Author(s)           : 作者 “某人” <x>")))
        << meta.output.toStdString();
    EXPECT_FALSE(meta.output.contains(QLatin1String("WARNING"))) << meta.output.toStdString();
    const QImage coverImage(cover);
    EXPECT_EQ(coverImage.size(), QSize(600, 800));

    expectCalibreReadsBack(workspace, mobi, folder.path());
}

TEST(MobiBook, OneVolumeHasAOneLevelToc)
{
    TempFolder folder;
    const Workspace workspace = bookOf({{QStringLiteral("正文")}, 5, 12});
    const QString mobi = folder.filePath(QStringLiteral("one.mobi"));
    ASSERT_EQ(writeBook(workspace, mobi), QString());
    ASSERT_EQ(expectedToc(workspace.BookJson).size(), 5);
    expectMobitoolAgrees(workspace, mobi, folder.path(), 1000);
}

TEST(MobiBook, TenThousandChaptersAndAHugeChapter)
{
    TempFolder folder;
    Workspace workspace = bookOf({{}, 0, 0});
    QStringList volumeTitles;
    for (int v = 1; v <= 40; ++v)
        volumeTitles.append(QStringLiteral("第%1卷").arg(v));
    makeBook(workspace, {volumeTitles, 250, 2});
    // One chapter of 200 000 characters on a single line.
    Chapter &huge = workspace.BookJson[7].list[100];
    workspace.TxtLines.replace(huge.Page + 1, QString(200000, QChar(0x6587)));
    const QString mobi = folder.filePath(QStringLiteral("big.mobi"));
    ASSERT_EQ(writeBook(workspace, mobi), QString());
    expectMobitoolAgrees(workspace, mobi, folder.path(), 1000);
}

// Each volume's heading line ends the previous volume's last chapter in the text; the book
// shows it as the title on top of the volume's first chapter instead, as the EPUB does.
TEST(MobiBook, VolumeTitlesOpenTheirVolumes)
{
    TempFolder folder;
    const Workspace workspace = bookOf(
        {{QStringLiteral("第一卷 开端"), QStringLiteral("第二卷 “中” & <段>"), QStringLiteral("第三卷 终|局")}, 2, 3});
    const QString mobi = folder.filePath(QStringLiteral("volumes.mobi"));
    ASSERT_EQ(writeBook(workspace, mobi), QString());
    const ToolRun dump = runTool(mobitool, {QStringLiteral("-d"), QStringLiteral("-o"), folder.path(), mobi});
    ASSERT_EQ(dump.exitCode, 0) << dump.output.toStdString();
    const QString rawml = QString::fromUtf8(readFile(folder.filePath(QStringLiteral("volumes.rawml"))));
    const std::pair<const char *, const char *> volumeOpenings[] = {
        {"<body><h1>第一卷 开端</h1><h2>", "第1章"},
        {"<mbp:pagebreak/><h1>第二卷 “中” &amp; &lt;段&gt;</h1><h2>", "第3章"},
        {"<mbp:pagebreak/><h1>第三卷 终|局</h1><h2>", "第5章"},
    };
    for (const auto &[opening, chapter] : volumeOpenings)
        EXPECT_TRUE(rawml.contains(QString::fromUtf8(opening) + QString::fromUtf8(chapter))) << opening;
    for (const char *heading : {"第二卷 “中” &amp; &lt;段&gt;</p>", "第三卷 终|局</p>"})
        EXPECT_FALSE(rawml.contains(QString::fromUtf8(heading))) << heading;
    EXPECT_EQ(rawml.count(QStringLiteral("第二卷")), 2); // its page and the table of contents
}

// Labels of 20 characters for 20 000 chapters need more label records than libmobi takes:
// the index labels are cut to fit, and the inline table of contents keeps the titles whole.
TEST(MobiBook, TwentyThousandChaptersOfLongTitles)
{
    TempFolder folder;
    Workspace workspace = bookOf({{QStringLiteral("不分卷")}, 20000, 1});
    for (Volume &volume : workspace.BookJson) {
        for (Chapter &chapter : volume.list)
            chapter.item = QStringLiteral("第%1章 二十个字的标题二十个字的标").arg(chapter.id, 5, 10, QLatin1Char('0'));
    }
    const QString mobi = folder.filePath(QStringLiteral("long.mobi"));
    ASSERT_EQ(writeBook(workspace, mobi), QString());
    expectMobitoolAgrees(workspace, mobi, folder.path(), 1000, LabelCheck::Prefix);
}

TEST(MobiBook, FailuresLeaveNoFile)
{
    struct Case {
        const char *name;
        bool chapters;
        QByteArray cover;
        QString expected;
    };
    const Case cases[] = {
        {"no chapters", false, coverPng(), QStringLiteral("书中没有章节，无法生成MOBI")},
        {"not a picture", true, QByteArray("not a picture"),
         QStringLiteral("封面图片无法读取（只能使用 PNG 或 JPEG 图片）")},
        {"broken PNG", true, coverPng().left(100), QStringLiteral("封面图片无法读取（只能使用 PNG 或 JPEG 图片）")},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        Workspace workspace = bookOf({{QStringLiteral("卷")}, c.chapters ? 2 : 0, 3});
        const QString mobi = folder.write(QStringLiteral("old.mobi"), "an earlier book");
        NullStatusView view;
        const QString error = writeMobi(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, c.cover, mobi,
                                        view);
        EXPECT_EQ(error, c.expected) << c.name;
        EXPECT_EQ(readFile(mobi), QByteArray("an earlier book")) << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.mobi")}) << c.name;
    }

    // A stop requested while the text is compressed ends the work with no book.
    TempFolder stopped;
    const QString mobi = stopped.write(QStringLiteral("old.mobi"), "an earlier book");
    std::stop_source stop;
    stop.request_stop();
    NullStatusView view;
    const Workspace workspace = bookOf({{QStringLiteral("卷")}, 2, 3});
    EXPECT_FALSE(writeMobi(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, coverPng(), mobi, view,
                           stop.get_token())
                     .isEmpty());
    EXPECT_EQ(readFile(mobi), QByteArray("an earlier book"));
    EXPECT_EQ(QDir(stopped.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.mobi")});

    TempFolder folder;
    const QString blocked = folder.write(QStringLiteral("blocked"), "a file where the folder should be");
    const QString error = writeBook(bookOf({{QStringLiteral("卷")}, 2, 3}), blocked + QStringLiteral("/book.mobi"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("无法写入MOBI文件"))) << error.toStdString();
}

// The disk runs full part way through the book: one write is cut short, the next fails.
TEST(MobiBook, FullDiskNamesTheCause)
{
    const SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.failure().toStdString();
    const QString mobi = disk.filePath(QStringLiteral("book.mobi"));
    const QString error = writeBook(bookOf({{QStringLiteral("卷")}, 100, 40}), mobi);
    EXPECT_EQ(error, QStringLiteral("无法写入MOBI文件 %1：磁盘空间不足").arg(mobi));
    EXPECT_EQ(disk.entries(), QStringList());
}

} // namespace
