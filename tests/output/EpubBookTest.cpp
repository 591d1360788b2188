// The make-book job up to the EPUB archive: the book on disk, its archive layout, what a
// reader's strict parser and epubcheck see, and the job's failures.

#include "BookFiles.h"
#include "OutputFixtures.h"
#include "TestSupport.h"

#include "output/MakeBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A tiny valid PNG, as the cover editor would have saved it.
QByteArray pngBytes()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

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

QStringList names(const QList<ZipEntry> &entries)
{
    QStringList result;
    for (const ZipEntry &entry : entries)
        result.append(entry.name);
    return result;
}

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
    // Left over by an earlier, longer book: must not leak into this one.
    work.write(QStringLiteral("xml/Html_7.html"), "<html>other book</html>");
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    EXPECT_EQ(result.epubPath, work.filePath(QStringLiteral("测试之书.epub")));
    EXPECT_TRUE(result.mobiPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("xml"))));
    EXPECT_FALSE(QFileInfo::exists(result.epubPath + QStringLiteral(".part")));

    const QList<ZipEntry> entries = readZip(result.epubPath);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().name, QStringLiteral("mimetype"));
    EXPECT_TRUE(entries.first().stored);
    EXPECT_EQ(entries.first().data, QByteArray("application/epub+zip"));
    for (qsizetype i = 1; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i].stored) << entries[i].name.toStdString();
    QStringList sorted = names(entries);
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({QStringLiteral("Html_0.html"), QStringLiteral("Html_1.html"),
                                   QStringLiteral("Html_2.html"), QStringLiteral("META-INF/container.xml"),
                                   QStringLiteral("content.opf"), QStringLiteral("cover.png"),
                                   QStringLiteral("mimetype"), QStringLiteral("page_styles.css"),
                                   QStringLiteral("stylesheet.css"), QStringLiteral("titlepage.xhtml"),
                                   QStringLiteral("toc.ncx")}));

    const QByteArray page = entryData(entries, QStringLiteral("Html_0.html"));
    EXPECT_TRUE(page.startsWith("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n"));
    EXPECT_TRUE(page.endsWith("</body></html> \r\n"));
    EXPECT_TRUE(page.contains("<p>\xE3\x80\x80\xE3\x80\x80正文一 a &lt; b &amp; c</p>"));
    EXPECT_EQ(entryData(entries, QStringLiteral("cover.png")), pngBytes());

    const EpubcheckResult check = runEpubcheck(result.epubPath);
    EXPECT_TRUE(check.valid) << check.output.toStdString();

    EXPECT_EQ(view.texts(), QStringList({QStringLiteral("正在生成临时文件"), QStringLiteral("正在生成配置文件"),
                                         QStringLiteral("正在生成页面文件"), QStringLiteral("页面文件生成完成"),
                                         QStringLiteral("正在打包成EPUB格式")}));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("Percent:100")));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("PBShow:0")));
    EXPECT_EQ(view.calls.last(), QStringLiteral("Close"));
}

TEST(EpubBook, HostileMetadataStaysInsideTheWorkDirAndValid)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    workspace.Parm.BookPram.BookName = QStringLiteral("../a/b\\c\x01 <&> \"书\"");
    workspace.Parm.BookPram.ZZName = QStringLiteral("Tom & <Jerry>");
    workspace.BookJson[0].juanName = QStringLiteral("卷 <一> & \"二\"");
    workspace.BookJson[0].list[0].item = QStringLiteral("章\x02 <b>粗</b> & 'x'");
    workspace.TxtLines[6] = QStringLiteral("控制\x1B字符 \"引号\" ]]> 结束");
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    EXPECT_EQ(result.epubPath, work.filePath(QStringLiteral(".._a_b_c_ <&> \"书\".epub")));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral(".._a_b_c_ <&> \"书\".epub")}));
    const EpubcheckResult check = runEpubcheck(result.epubPath);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
}

TEST(EpubBook, ReplacesAnEarlierBookAndUsesTheSavedCover)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    const QString epub = work.write(QStringLiteral("测试之书.epub"), QByteArray(100000, 'x'));
    QImage saved(3, 4, QImage::Format_RGB32);
    saved.fill(Qt::red);
    QDir().mkpath(work.filePath(QStringLiteral("xml")));
    ASSERT_TRUE(saved.save(work.filePath(QStringLiteral("xml/cover.png"))));
    MakeBookOptions options = epubOnly();
    bool defaultUsed = false;
    options.saveDefaultCover = [&](const QString &) { return defaultUsed = true; };
    RecordingStatusView view;

    ASSERT_EQ(MakeBook(workspace, view, options).failure, MakeBookResult::Failure::None);

    EXPECT_FALSE(defaultUsed);
    const QList<ZipEntry> entries = readZip(epub);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(QImage::fromData(entryData(entries, QStringLiteral("cover.png"))).size(), QSize(3, 4));
}

TEST(EpubBook, WorkDirWithOrWithoutTrailingSlashGivesTheSamePath)
{
    TempFolder work;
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
    MakeBook(workspace, view, epubOnly());
    EXPECT_EQ(workspace.Parm.BookPram.Space, 3);
}

struct JobFailureCase {
    const char *name;
    const char *blocker;       // a file put where the job needs a folder or an archive, or ""
    bool emptyBook;
    bool withDefaultCover;
    const char *expectedText;
};

class EpubBookFailure : public testing::TestWithParam<JobFailureCase> {};

TEST_P(EpubBookFailure, StopsWithTheMessage)
{
    const JobFailureCase &c = GetParam();
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    if (c.emptyBook)
        workspace.BookJson.clear();
    const QString blocker = QString::fromUtf8(c.blocker);
    if (blocker == QLatin1String("xml"))
        work.write(blocker, "a file, not a folder");
    else if (!blocker.isEmpty())
        QDir().mkpath(work.filePath(blocker));
    MakeBookOptions options = epubOnly();
    if (!c.withDefaultCover)
        options.saveDefaultCover = nullptr;
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, options);

    EXPECT_EQ(result.failure, MakeBookResult::Failure::Epub);
    EXPECT_EQ(view.messages.last(), UserMessage::withOk(QString::fromUtf8(c.expectedText)));
    EXPECT_FALSE(view.calls.contains(QStringLiteral("Close")));
    EXPECT_TRUE(result.epubPath.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EpubBookFailure,
    testing::Values(JobFailureCase{"EmptyBook", "", true, true, "创建配置文件发生错误"},
                    JobFailureCase{"SourceTreeBlocked", "xml", false, true, "创建配置文件发生错误"},
                    JobFailureCase{"NoCoverAtAll", "", false, false, "创建配置文件发生错误"},
                    JobFailureCase{"ArchiveNameTaken", "测试之书.epub", false, true, "打包EPUB件发生错误"}),
    [](const testing::TestParamInfo<JobFailureCase> &info) { return std::string(info.param.name); });

TEST(EpubBook, EmptyTitleAndAuthor)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    workspace.Parm.BookPram.BookName.clear();
    workspace.Parm.BookPram.ZZName.clear();
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.epubPath, work.filePath(QStringLiteral(".epub")));
    const EpubcheckResult check = runEpubcheck(result.epubPath);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
}
