// The make-book job up to the EPUB archive: the book on disk, its archive layout, what a
// reader's strict parser and epubcheck see, and the job's failures.

#include "BookFiles.h"
#include "OutputFixtures.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include "analysis/AnalyseJuanZhang.h"
#include "output/EpubArchive.h"
#include "output/MakeBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A tiny valid PNG, as the cover editor would have saved it.
QByteArray pngBytes()
{
    // Each call decodes the same bytes, so the archive check can compare cover.png with a second
    // call.
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

// Options that turn off MOBI output. The cover hook writes pngBytes and reports success when the
// file opens and any bytes at all are written.
MakeBookOptions epubOnly()
{
    MakeBookOptions options;
    options.makeMobi = false;
    options.saveDefaultCover = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(pngBytes()) > 0;
    };
    return options;
}

// A missing or unreadable file reads as an empty array.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Entry names in archive order, which PackingAnswersTheFileAndTheCause compares with the order
// given to packEpub.
QStringList names(const QList<ZipEntry> &entries)
{
    QStringList result;
    for (const ZipEntry &entry : entries)
        result.append(entry.name);
    return result;
}

// Exact-name lookup where the first match wins; an absent entry gives an empty array.
QByteArray entryData(const QList<ZipEntry> &entries, const QString &name)
{
    for (const ZipEntry &entry : entries) {
        if (entry.name == name)
            return entry.data;
    }
    return QByteArray();
}

} // namespace

TEST(EpubBook, SampleBookIsValidAndHoldsExactlyItsFiles)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    // A folder of the user's under the name an earlier design built books in: neither used
    // nor touched.
    work.write(QStringLiteral("xml/Html_7.html"), "<html>other book</html>");
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    EXPECT_EQ(result.epubPath, work.filePath(QStringLiteral("测试之书.epub")));
    EXPECT_TRUE(result.mobiPath.isEmpty());
    // After the run only the user's xml folder and the book may remain, so whatever the job stages
    // is gone. The folder's own file is then checked byte for byte.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("xml"), QStringLiteral("测试之书.epub")}));
    EXPECT_EQ(readBytes(work.filePath(QStringLiteral("xml/Html_7.html"))), QByteArray("<html>other book</html>"));

    const QList<ZipEntry> entries = readZip(result.epubPath);
    ASSERT_FALSE(entries.isEmpty());
    // The mimetype entry must come first, stored uncompressed, with exactly its media type as
    // content. Every later entry must be compressed.
    EXPECT_EQ(entries.first().name, QStringLiteral("mimetype"));
    EXPECT_TRUE(entries.first().stored);
    EXPECT_EQ(entries.first().data, QByteArray("application/epub+zip"));
    for (qsizetype i = 1; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i].stored) << entries[i].name.toStdString();
    // Sorting makes the check independent of archive order. Exactly eleven entries are expected,
    // three chapter pages among them.
    QStringList sorted = names(entries);
    sorted.sort();
    EXPECT_EQ(
        sorted,
        QStringList({QStringLiteral("Html_0.html"), QStringLiteral("Html_1.html"), QStringLiteral("Html_2.html"),
                     QStringLiteral("META-INF/container.xml"), QStringLiteral("content.opf"),
                     QStringLiteral("cover.png"), QStringLiteral("mimetype"), QStringLiteral("page_styles.css"),
                     QStringLiteral("stylesheet.css"), QStringLiteral("titlepage.xhtml"), QStringLiteral("toc.ncx")}));

    const QByteArray page = entryData(entries, QStringLiteral("Html_0.html"));
    // Pages must begin with a UTF-8 byte order mark and an XML declaration ending in CRLF. They
    // must end with a space and CRLF after the closing html tag.
    EXPECT_TRUE(page.startsWith("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n"));
    EXPECT_TRUE(page.endsWith("</body></html> \r\n"));
    // Body text keeps its paragraph indent and escapes < and & as entities.
    EXPECT_TRUE(page.contains("<p>\xE3\x80\x80\xE3\x80\x80正文一 a &lt; b &amp; c</p>"));
    EXPECT_EQ(entryData(entries, QStringLiteral("cover.png")), pngBytes());

    const EpubcheckResult check = runEpubcheck(result.epubPath);
    EXPECT_TRUE(check.valid) << check.output.toStdString();

    // The status texts must come in exactly this order. The progress must reach 100, the progress
    // bar must be hidden, and Close must be the view's last call.
    EXPECT_EQ(view.texts(),
              QStringList({QStringLiteral("正在生成临时文件"), QStringLiteral("正在生成配置文件"),
                           QStringLiteral("正在生成页面文件"), QStringLiteral("页面文件生成完成"),
                           QStringLiteral("正在打包成EPUB格式")}));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("Percent:100")));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("PBShow:0")));
    EXPECT_EQ(view.calls.last(), QStringLiteral("Close"));
}

// The sample book's second volume heading lies at the end of 第2章's range.
// A text without volume headings: its chapters are grouped every 50 in the contents, named by
// their chapters, and no page carries a volume heading the author never wrote; the setting
// brings the volumes with headings back.
TEST(EpubBook, AFlatBookIsGroupedInTheContentsOnly)
{
    // Each run builds 120 chapters of six lines each, one heading and five body lines, and lets
    // AnalyseJuanZhang build the book. Without the setting, chapters 51 to 100 are expected to
    // form the contents group labeled 第51–100章. With J50Headings=1, the groups become volumes such
    // as 第2卷, and their headings appear on the pages as well.
    for (const bool headings : {false, true}) {
        SCOPED_TRACE(headings ? "volume headings" : "contents groups");
        // The settings file holds J50Headings=1 only in the headings run.
        ScopedSettings settings(headings ? QByteArray("[system]\r\nJ50Headings=1\r\n") : QByteArray());
        TempFolder work;
        Workspace workspace = sampleWorkspace(work.path());
        QStringList lines;
        for (int chapter = 1; chapter <= 120; ++chapter) {
            lines.append(QStringLiteral("第%1章 标题").arg(chapter));
            lines += QStringList(5, QStringLiteral("　　正文。"));
        }
        workspace.TxtLines = lines;
        NullStatusView silent;
        AnalyseJuanZhang(workspace, silent);
        RecordingStatusView view;
        const MakeBookResult result = MakeBook(workspace, view, epubOnly());
        ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();

        const QList<ZipEntry> entries = readZip(result.epubPath);
        const QString ncx = QString::fromUtf8(entryData(entries, QStringLiteral("toc.ncx")));
        EXPECT_TRUE(ncx.contains(headings ? QStringLiteral("第2卷") : QStringLiteral("第51–100章")));
        QString pages;
        for (const ZipEntry &entry : entries) {
            if (entry.name.endsWith(QLatin1String(".html")))
                pages += QString::fromUtf8(entry.data);
        }
        EXPECT_EQ(pages.contains(QStringLiteral("第2卷")), headings);
        // The en dash belongs only to contents labels, so no page may carry it in either run.
        EXPECT_FALSE(pages.contains(QStringLiteral("–")));
        EXPECT_TRUE(runEpubcheck(result.epubPath).valid);
    }
}

TEST(EpubBook, VolumeHeadingsAndMetadataAsAReaderSeesThem)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    // With the author name cleared, the package document must have no dc:creator at all.
    workspace.Parm.BookPram.ZZName.clear();
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    const QList<ZipEntry> entries = readZip(result.epubPath);
    const QString second = QString::fromUtf8(entryData(entries, QStringLiteral("Html_1.html")));
    const QString third = QString::fromUtf8(entryData(entries, QStringLiteral("Html_2.html")));
    EXPECT_FALSE(second.contains(QStringLiteral("第二卷")));
    EXPECT_TRUE(second.contains(QStringLiteral("<title>第2章 继续</title>")));
    // The third page opens with the second volume's heading followed by its chapter heading, with
    // the exact spacing and CRLF the generator writes.
    EXPECT_TRUE(
        third.contains(QStringLiteral("<body>\r\n <h1>第二卷 终局</h1> \r\n <h2>第3章 x|结尾</h2> ")));
    EXPECT_TRUE(
        QString::fromUtf8(entryData(entries, QStringLiteral("Html_0.html")))
            .contains(QStringLiteral("<h1>第一卷 开端</h1> \r\n <h2>第1章 起始</h2>")));

    const QString ncx = QString::fromUtf8(entryData(entries, QStringLiteral("toc.ncx")));
    const QString opf = QString::fromUtf8(entryData(entries, QStringLiteral("content.opf")));
    EXPECT_TRUE(ncx.contains(QStringLiteral("<docTitle>\r\n    <text>测试之书</text>")));
    // The identifier must be an uppercase urn:uuid. captured() with no group gives the whole
    // match, which is empty when nothing matched, hence the ASSERT. The same identifier must
    // appear in the package document and as the NCX dtb:uid.
    static const QRegularExpression urn(
        QStringLiteral("urn:uuid:[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    const QString identifier = urn.match(opf).captured();
    ASSERT_FALSE(identifier.isEmpty()) << opf.toStdString();
    EXPECT_TRUE(opf.contains(QStringLiteral("opf:scheme=\"uuid\">") + identifier + QStringLiteral("</dc:identifier>")));
    EXPECT_TRUE(
        ncx.contains(QStringLiteral("<meta content=\"") + identifier + QStringLiteral("\" name=\"dtb:uid\"/>")));
    EXPECT_FALSE(opf.contains(QStringLiteral("dc:creator")));

    const EpubcheckResult check = runEpubcheck(result.epubPath);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
    EXPECT_FALSE(check.output.contains(QStringLiteral("WARNING"))) << check.output.toStdString();
}

TEST(EpubBook, HostileMetadataStaysInsideTheWorkDirAndValid)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    // Worked through the expected file name: the leading "../" becomes ___, and the slash,
    // backslash and \x01 each become _. The rest, " <&> "书"", is kept, giving ___a_b_c_ <&> "书".
    workspace.Parm.BookPram.BookName = QStringLiteral("../a/b\\c\x01 <&> \"书\"");
    workspace.Parm.BookPram.ZZName = QStringLiteral("Tom & <Jerry>");
    // Markup characters, quotes, control characters and a ]]> sequence in the names and the text
    // must all come out as a valid book.
    workspace.BookJson[0].juanName = QStringLiteral("卷 <一> & \"二\"");
    workspace.BookJson[0].list[0].item = QStringLiteral("章\x02 <b>粗</b> & 'x'");
    workspace.TxtLines.replace(6, QStringLiteral("控制\x1B字符 \"引号\" ]]> 结束"));
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    // Leading dots would hide the book.
    EXPECT_EQ(result.epubPath, work.filePath(QStringLiteral("___a_b_c_ <&> \"书\".epub")));
    // Nothing may be written outside the book itself: it is the work folder's only entry.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("___a_b_c_ <&> \"书\".epub")}));
    const EpubcheckResult check = runEpubcheck(result.epubPath);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
}

TEST(EpubBook, ReplacesAnEarlierBookWithTheRunsCover)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    // An earlier file of 100,000 x bytes holds the book's name. Reading the same path afterwards
    // shows it was replaced.
    const QString epub = work.write(QStringLiteral("测试之书.epub"), QByteArray(100000, 'x'));
    MakeBookOptions options = epubOnly();
    // This run's cover hook saves a 3×4 red image. A 3×4 cover in the archive therefore shows the
    // run used its own cover.
    options.saveDefaultCover = [](const QString &path) {
        QImage saved(3, 4, QImage::Format_RGB32);
        saved.fill(Qt::red);
        return saved.save(path);
    };
    RecordingStatusView view;

    ASSERT_EQ(MakeBook(workspace, view, options).failure, MakeBookResult::Failure::None);

    const QList<ZipEntry> entries = readZip(epub);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(QImage::fromData(entryData(entries, QStringLiteral("cover.png"))).size(), QSize(3, 4));
}

TEST(EpubBook, LinkNamedXmlAndItsTargetAreUntouched)
{
    TempFolder work;
    TempFolder outside;
    const QString kept = outside.write(QStringLiteral("keep.txt"), "mine");
    // xml is made a symbolic link to a folder outside the work folder. The test means nothing
    // without the link, hence the ASSERT.
    ASSERT_TRUE(QFile::link(outside.path(), work.filePath(QStringLiteral("xml"))));
    Workspace workspace = sampleWorkspace(work.path());
    RecordingStatusView view;

    ASSERT_EQ(MakeBook(workspace, view, epubOnly()).failure, MakeBookResult::Failure::None);

    // The link must still be a link, and its target must still hold only keep.txt with its content
    // unchanged.
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("xml"))).isSymLink());
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("keep.txt")});
    EXPECT_EQ(readBytes(kept), QByteArray("mine"));
}

TEST(EpubBook, RunsIntoTheSameFolderAtOnceDoNotMix)
{
    TempFolder work;
    const QStringList titles{QStringLiteral("甲书"), QStringLiteral("乙书")};
    // results is sized before the threads start. Each thread writes only its own slot, and no
    // reallocation happens while they run.
    std::vector<std::thread> runs;
    std::vector<MakeBookResult> results(titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // Each thread builds its own workspace and appends its title to every text line. A page
        // carrying the other title would show that the runs mixed their files.
        runs.emplace_back([&, i] {
            Workspace workspace = sampleWorkspace(work.path());
            workspace.Parm.BookPram.BookName = titles[i];
            TextLines &lines = workspace.TxtLines;
            for (qsizetype k = 0; k < lines.size(); ++k)
                lines.replace(k, lines[k].toString() + titles[i]);
            RecordingStatusView view;
            results[i] = MakeBook(workspace, view, epubOnly());
        });
    }
    // Both threads are joined before their results are read.
    for (std::thread &run : runs)
        run.join();

    for (qsizetype i = 0; i < titles.size(); ++i) {
        ASSERT_EQ(results[i].failure, MakeBookResult::Failure::None) << results[i].message.toStdString();
        const QString page = QString::fromUtf8(entryData(readZip(results[i].epubPath), QStringLiteral("Html_0.html")));
        EXPECT_TRUE(page.contains(titles[i]));
        EXPECT_FALSE(page.contains(titles[1 - i]));
    }
    // Only the two books may remain in the shared folder.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

// A disk that runs full while the chapter pages are packed, or only at the cover: the job names
// the step and the cause, and leaves nothing behind.
TEST(EpubBook, FullDiskNamesTheCauseAndLeavesNothingBehind)
{
    // The pages case fills a 48 KB disk with noisy text. The cover case leaves the text alone and
    // writes 256 KiB of random bytes onto a 384 KB disk. Both must fail at packing, name the
    // cause, and leave the disk empty.
    struct Case {
        const char *name;
        int diskKilobytes;
        int noisyCharacters;  // random ideographs in place of each line, which packing keeps large
        qsizetype coverBytes; // random bytes, which no packing makes smaller
        const char *message;
    };
    const Case cases[] = {
        {"pages", 48, 30000, 0, "打包EPUB文件发生错误："},
        {"cover", 384, 0, 256 * 1024, "打包EPUB文件发生错误："},
    };
    for (const Case &c : cases) {
        const SmallDisk disk(c.diskKilobytes);
        // A disk that cannot be mounted skips the whole test, including any case not yet run.
        if (!disk.mounted())
            GTEST_SKIP() << disk.failure().toStdString();
        Workspace workspace = sampleWorkspace(disk.path());
        TextLines &lines = workspace.TxtLines;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            // Empty lines stay empty. Each other line is replaced by random code points from
            // U+4E00 up to U+4E00 plus 19,999.
            if (c.noisyCharacters == 0 || lines[k].isEmpty())
                continue;
            QString noise;
            for (int i = 0; i < c.noisyCharacters; ++i)
                noise += QChar(char16_t(0x4E00 + QRandomGenerator::global()->bounded(20000)));
            lines.replace(k, noise);
        }
        MakeBookOptions options = epubOnly();
        if (c.coverBytes > 0) {
            // c is captured by reference. The hook is used only by this iteration's MakeBook,
            // while c is still alive.
            options.saveDefaultCover = [&c](const QString &path) {
                QByteArray noise(c.coverBytes, Qt::Uninitialized);
                for (char &byte : noise)
                    byte = char(QRandomGenerator::global()->bounded(256));
                QFile file(path);
                // flush makes a write error on the full disk show up in the hook's result, not
                // only when the file closes.
                return file.open(QIODevice::WriteOnly) && file.write(noise) == noise.size() && file.flush();
            };
        }
        RecordingStatusView view;

        const MakeBookResult result = MakeBook(workspace, view, options);

        EXPECT_EQ(result.failure, MakeBookResult::Failure::Epub) << c.name;
        EXPECT_TRUE(result.message.startsWith(QString::fromUtf8(c.message))) << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith(QStringLiteral("磁盘空间不足"))) << result.message.toStdString();
        // The disk must be empty afterwards: no staging folder, temporary archive or partial book.
        EXPECT_EQ(disk.entries(), QStringList()) << c.name;
    }
}

TEST(EpubBook, PackingAnswersTheFileAndTheCause)
{
    TempFolder source;
    source.write(QStringLiteral("mimetype"), "application/epub+zip");
    source.write(QStringLiteral("a.html"), "<p/>");
    // The source folder is passed with a trailing slash, and the entries are given in the order
    // they must appear in the archive.
    const QString sourceDir = source.path() + QLatin1Char('/');
    const QStringList entries{QStringLiteral("mimetype"), QStringLiteral("a.html")};
    struct Case {
        QString archive;
        QString reason;
    };
    // One archive name is 300 characters plus .epub, and the other sits in a folder that does not
    // exist. Each failure must start with the archive path and end with a full-width colon and the
    // reason.
    const Case cases[] = {
        {source.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".epub")), QStringLiteral("文件名太长")},
        {source.filePath(QStringLiteral("missing/book.epub")), QStringLiteral("文件或文件夹不存在")},
    };
    for (const Case &c : cases) {
        const QString failure = packEpub(sourceDir, entries, c.archive);
        EXPECT_TRUE(failure.endsWith(QStringLiteral("：") + c.reason)) << failure.toStdString();
        EXPECT_TRUE(failure.startsWith(c.archive)) << failure.toStdString();
    }
    const QString book = source.filePath(QStringLiteral("book.epub"));
    // Success returns an empty string, and the archive lists the entries in the given order.
    EXPECT_EQ(packEpub(sourceDir, entries, book), QString());
    EXPECT_EQ(names(readZip(book)), entries);
}

TEST(EpubBook, WorkDirWithOrWithoutTrailingSlashGivesTheSamePath)
{
    TempFolder work;
    // Both spellings of the work folder must give the same book path. The second run writes over
    // the first book.
    for (const QString &dir : {work.path(), work.path() + QLatin1Char('/')}) {
        Workspace workspace = sampleWorkspace(dir);
        RecordingStatusView view;
        EXPECT_EQ(MakeBook(workspace, view, epubOnly()).epubPath, work.filePath(QStringLiteral("测试之书.epub")));
    }
}

TEST(EpubBook, SpaceZeroIsStoredBackAsThree)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    workspace.Parm.BookPram.Space = 0;
    RecordingStatusView view;
    // The result is ignored: only the stored setting matters. MakeBook is expected to write 3 back
    // into the workspace it was given.
    MakeBook(workspace, view, epubOnly());
    EXPECT_EQ(workspace.Parm.BookPram.Space, 3);
}

// One row of the failure test. emptyBook clears the book's volumes, and a false withDefaultCover
// removes the cover hook.
struct JobFailureCase {
    const char *name;
    const char *blocker; // a file put where the output folder should be, or a folder on the archive name
    bool emptyBook;
    bool withDefaultCover;
    const char *expectedText; // the message's start
    const char *reason;       // what the rest of the message says
};

class EpubBookFailure : public testing::TestWithParam<JobFailureCase> { };

TEST_P(EpubBookFailure, StopsWithTheMessage)
{
    const JobFailureCase &c = GetParam();
    TempFolder work;
    QString workDir = work.path();
    const QString blocker = QString::fromUtf8(c.blocker);
    // The blocker out makes the work folder itself a plain file, which fails with Not a directory.
    // Any other blocker becomes a folder inside the work folder, such as one at the book's archive
    // name, which fails with Is a directory.
    if (blocker == QLatin1String("out"))
        workDir = work.write(blocker, "a file, not a folder");
    else if (!blocker.isEmpty())
        QDir().mkpath(work.filePath(blocker));
    Workspace workspace = sampleWorkspace(workDir);
    if (c.emptyBook)
        workspace.BookJson.clear();
    MakeBookOptions options = epubOnly();
    if (!c.withDefaultCover)
        options.saveDefaultCover = nullptr;
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, options);

    EXPECT_EQ(result.failure, MakeBookResult::Failure::Epub);
    // The message is read from the view's last message, the one shown to the user.
    const QString message = view.messages.last().text;
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.expectedText))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    // Close is expected only after success, so a failed run must leave the view open.
    EXPECT_FALSE(view.calls.contains(QStringLiteral("Close")));
    EXPECT_TRUE(result.epubPath.isEmpty());
    // A failed run leaves no staging folder and no half book.
    const QStringList left = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only the blocker may remain; for the out row, that is the file standing in for the work
    // folder.
    EXPECT_EQ(left, blocker.isEmpty() ? QStringList() : QStringList{blocker}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EpubBookFailure,
    testing::Values(
        JobFailureCase{"EmptyBook", "", true, true, "创建配置文件发生错误", "没有章节"},
        JobFailureCase{"OutputFolderIsAFile", "out", false, true, "无法写入保存目录", "Not a directory"},
        JobFailureCase{"NoCoverAtAll", "", false, false, "创建配置文件发生错误", "cover.png"},
        JobFailureCase{"ArchiveNameTaken", "测试之书.epub", false, true, "打包EPUB文件发生错误", "Is a directory"}),
    [](const testing::TestParamInfo<JobFailureCase> &info) { return std::string(info.param.name); });

TEST(EpubBook, BlankTitleTakesTheTextsNameAndALongOneIsShortened)
{
    TempFolder work;
    // 150 characters of three UTF-8 bytes each, then one emoji of four bytes.
    const QString longTitle = QStringLiteral("很长的书名").repeated(30) + QStringLiteral("😀");
    struct Case {
        QString title;
        QString expectedStem;
    };
    // A title that is empty or only whitespace, including the ideographic space, falls back to the
    // stem of BookPath. For the long title, 79 characters take 237 bytes and an 80th would make
    // 240, so the emoji is never reached.
    const Case cases[] = {
        {QString(), QStringLiteral("我的小说")},
        {QStringLiteral(" \t　"), QStringLiteral("我的小说")},
        // 238 bytes at most, so that the archive and its temporary file fit: 79 whole characters.
        {longTitle, longTitle.left(79)},
    };
    for (const Case &c : cases) {
        Workspace workspace = sampleWorkspace(work.path());
        workspace.Parm.BookPram.BookPath = QStringLiteral("/books/我的小说.txt");
        workspace.Parm.BookPram.BookName = c.title;
        workspace.Parm.BookPram.ZZName.clear();
        RecordingStatusView view;

        const MakeBookResult result = MakeBook(workspace, view, epubOnly());

        ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
        ASSERT_EQ(result.epubPath, work.filePath(c.expectedStem + QStringLiteral(".epub")));
        const EpubcheckResult check = runEpubcheck(result.epubPath);
        EXPECT_TRUE(check.valid) << check.output.toStdString();
    }
}

// The smallest books, with and without volumes, are as valid as big ones: play orders start
// at 1, and a book without volumes has no volume entry.
TEST(EpubBook, SmallBooksAreValid)
{
    // Six lines: a volume heading, a chapter heading and a body line for each of two volumes.
    const QStringList text = {QStringLiteral("第一卷 上"), QStringLiteral("第1章 一"), QStringLiteral("正文"),
                              QStringLiteral("第二卷 下"), QStringLiteral("第2章 二"), QStringLiteral("正文")};
    struct Case {
        const char *name;
        Book book;
    };
    Volume whole{
        QStringLiteral("不分卷"), 0, 1, 3, {Chapter{QStringLiteral("第1章 一"), 1, 1, 3, 1, lastChapterIndex}}};
    Volume first{
        QStringLiteral("第一卷 上"), 0, 1, 3, {Chapter{QStringLiteral("第1章 一"), 1, 1, 3, 1, lastChapterIndex}}};
    Volume second{
        QStringLiteral("第二卷 下"), 3, 2, 6, {Chapter{QStringLiteral("第2章 二"), 2, 4, 6, 2, lastChapterIndex}}};
    // One case is a single volume named 不分卷 holding one chapter; the other is two volumes of one
    // chapter each. Every case gets a fresh work folder.
    const Case cases[] = {{"one chapter", {whole}}, {"two volumes of one chapter", {first, second}}};
    for (const Case &c : cases) {
        TempFolder work;
        Workspace workspace = sampleWorkspace(work.path());
        workspace.TxtLines = text;
        workspace.BookJson = c.book;
        RecordingStatusView view;
        const MakeBookResult result = MakeBook(workspace, view, epubOnly());
        ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << c.name << result.message.toStdString();
        const QString ncx = QString::fromUtf8(entryData(readZip(result.epubPath), QStringLiteral("toc.ncx")));
        // The volume named 不分卷 must get no contents entry. In the two-volume case the name is
        // absent anyway.
        EXPECT_EQ(ncx.contains(QStringLiteral("不分卷")), false) << c.name;
        const EpubcheckResult check = runEpubcheck(result.epubPath);
        EXPECT_TRUE(check.valid) << c.name << check.output.toStdString();
    }
}
