// MOBI conversion: the real ebook-convert on a small book, and the runner's rules driven
// by small converter scripts.

#include "BookFiles.h"
#include "OutputFixtures.h"
#include "TestSupport.h"

#include "output/MakeBook.h"
#include "output/MakeMobi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <stop_token>

namespace {

// The cover picture that withCover saves, kept in the source as base64 text so the tests need no
// picture file.
QByteArray tinyPng()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

// MakeBook calls saveDefaultCover with the path it wants a cover at; returning true says the cover
// was written, here only if opening succeeds and at least one byte goes out.
MakeBookOptions withCover()
{
    MakeBookOptions options;
    options.saveDefaultCover = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(tinyPng()) > 0;
    };
    return options;
}

// Settings text with a [system] section and CRLF line ends; the timeout test appends a further key
// after this converter line.
QByteArray settingsWithConverter(const QString &converter)
{
    return QByteArray("[system]\r\nconverter=") + converter.toUtf8() + QByteArray("\r\n");
}

// RecordingStatusView logs each call as text; memo calls start with "Memo:", and mid(5) strips
// those five characters to leave the shown text.
QStringList memos(const RecordingStatusView &view)
{
    QStringList result;
    for (const QString &call : view.calls) {
        if (call.startsWith(QLatin1String("Memo:")))
            result.append(call.mid(5));
    }
    return result;
}

// A file that cannot be opened reads as an empty string, so a missing record fails the comparisons
// instead of the test stopping.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(MakeMobi, EbookConvertMakesARealBook)
{
    TempFolder work;
    ScopedSettings settings(settingsWithConverter(QStringLiteral("ebook-convert")));
    Workspace workspace = sampleWorkspace(work.path());
    workspace.Parm.BookPram.BookName = QStringLiteral("小 书");
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, withCover());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << memos(view).join(QString()).toStdString();
    EXPECT_EQ(result.mobiPath, work.filePath(QStringLiteral("小 书.mobi")));
    EXPECT_EQ(result.epubPath, work.filePath(QStringLiteral("小 书.epub")));
    QFile mobi(result.mobiPath);
    ASSERT_TRUE(mobi.open(QIODevice::ReadOnly));
    // A PalmDB header has the type and creator at bytes 60 to 67, so a MOBI file has "BOOKMOBI"
    // there.
    EXPECT_EQ(mobi.read(68).mid(60, 8), QByteArray("BOOKMOBI"));
    EXPECT_TRUE(QFileInfo::exists(result.epubPath));
    // Hidden entries are listed too, so a staging folder left behind by the run would show up
    // here.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("小 书.epub"), QStringLiteral("小 书.mobi")}));
    EXPECT_FALSE(memos(view).isEmpty());
    EXPECT_EQ(view.calls.last(), QStringLiteral("Close"));
}

// A kindlegen stand-in: records its arguments and folder, prints what the case asks and
// writes the .mobi beside the archive when asked.
struct ScriptCase {
    const char *name;
    const char *body; // shell text run after the recording; $1 $2 are the arguments
    // Sets SaveEpup, deciding whether the EPUB is kept beside the book after the run.
    bool saveEpub;
    // The outcome the case expects: a kept .mobi and no failure, or no .mobi and a Mobi failure.
    bool success;
};

class MobiScript : public testing::TestWithParam<ScriptCase> { };

TEST_P(MobiScript, JudgesTheRun)
{
    const ScriptCase &c = GetParam();
    TempFolder work;
    TempFolder tools;
    // The script writes each argument on its own line to "args" and its working folder to "cwd",
    // and sets $mobi by replacing the .epub ending of $2, so "书.epub" gives "书.mobi" in the same
    // folder.
    const QString script = writeScript(tools.filePath(QStringLiteral("kindlegen")),
                                       QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"") + tools.path().toUtf8()
                                           + "/args\"\npwd > \"" + tools.path().toUtf8() + "/cwd\"\n"
                                           + "mobi=\"${2%.epub}.mobi\"\n" + c.body + "\n");
    ScopedSettings settings(settingsWithConverter(script));
    Workspace workspace = sampleWorkspace(work.path());
    // The name holds a command substitution and both kinds of quotes; no "pwned" file may appear,
    // which shows the name reaches the converter as a plain argument and is never run by a shell.
    workspace.Parm.BookPram.BookName = QStringLiteral("书 $(touch pwned) \"q\" 'x'");
    workspace.Parm.RunPram.SaveEpup = c.saveEpub;
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, withCover());

    const QString name = QStringLiteral("书 $(touch pwned) \"q\" 'x'");
    const QString epub = work.filePath(name + QStringLiteral(".epub"));
    // The converter works on the archive in the run's own folder and writes the book there.
    const QStringList args = readText(tools.filePath(QStringLiteral("args"))).split(QLatin1Char('\n'));
    // Two arguments, each followed by a newline, split into three parts, the last one empty.
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0], QStringLiteral("-dont_append_source"));
    const QFileInfo staged(args[1]);
    EXPECT_EQ(staged.fileName(), name + QStringLiteral(".epub"));
    // The staging folder's name begins with ".quirn-run-", whose eleven characters the left(11)
    // takes.
    EXPECT_EQ(staged.dir().dirName().left(11), QStringLiteral(".quirn-run-"));
    EXPECT_EQ(readText(tools.filePath(QStringLiteral("cwd"))).trimmed(),
              QDir(work.path()).canonicalPath() + QLatin1Char('/') + staged.dir().dirName());
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFileInfo::exists(tools.filePath(QStringLiteral("pwned"))));
    // The staging folder is removed once the run ends, whatever its outcome.
    EXPECT_FALSE(staged.dir().exists());
    EXPECT_EQ(QFileInfo::exists(epub), c.saveEpub);
    // A failed or killed converter leaves no .mobi that readers would open as a book.
    EXPECT_EQ(QFileInfo::exists(work.filePath(name + QStringLiteral(".mobi"))), c.success);
    EXPECT_EQ(result.epubPath.isEmpty(), !c.saveEpub);
    if (c.success) {
        EXPECT_EQ(result.failure, MakeBookResult::Failure::None);
        EXPECT_EQ(view.calls.last(), QStringLiteral("Close"));
    } else {
        EXPECT_EQ(result.failure, MakeBookResult::Failure::Mobi);
        EXPECT_EQ(result.message, QStringLiteral("创建Mobi失败"));
        EXPECT_EQ(view.messages.last(), UserMessage::withOk(QStringLiteral("创建Mobi失败")));
    }
}

// Success needs both the marker line "成功创建 Mobi 域名文件" in the output and a file holding "BOOKMOBI"
// at byte 60; the cases take away one or the other, cut the file short, kill the shell, or exit
// with 1 after a good run, which still succeeds for this converter.
INSTANTIATE_TEST_SUITE_P(
    Cases, MobiScript,
    testing::Values(
        ScriptCase{"MarkerAndFile", "echo 'Info: 成功创建 Mobi 域名文件'; printf '%60sBOOKMOBI' '' > \"$mobi\"", true,
                   true},
        ScriptCase{"MarkerAndFileEpubRemoved",
                   "echo 'Info: 成功创建 Mobi 域名文件'; printf '%60sBOOKMOBI' '' > \"$mobi\"", false, true},
        ScriptCase{"WarningExitStillSucceeds",
                   "echo '成功创建 Mobi 域名文件'; printf '%60sBOOKMOBI' '' > \"$mobi\"; exit 1", true, true},
        // The marker cut by a chunk border, or inside a chunk that names the converter, still counts.
        ScriptCase{
            "MarkerAcrossChunks",
            "head -c 250 /dev/zero | tr '\\0' x; echo '成功创建 Mobi 域名文件'; printf '%60sBOOKMOBI' '' > \"$mobi\"",
            true, true},
        ScriptCase{"MarkerNextToName", "echo 'kindlegen: 成功创建 Mobi 域名文件'; printf '%60sBOOKMOBI' '' > \"$mobi\"",
                   true, true},
        ScriptCase{"MarkerWithoutFile", "echo '成功创建 Mobi 域名文件'", true, false},
        ScriptCase{"MarkerWithHalfAFile", "echo '成功创建 Mobi 域名文件'; printf 'BOOK' > \"$mobi\"", true, false},
        ScriptCase{"FileWithoutMarker", "echo 'Error: something'; printf '%60sBOOKMOBI' '' > \"$mobi\"", false, false},
        ScriptCase{"Crashed", "echo '成功创建 Mobi 域名文件'; printf '%60sBOOKMOBI' '' > \"$mobi\"; kill -KILL $$",
                   true, false}),
    [](const testing::TestParamInfo<ScriptCase> &info) { return std::string(info.param.name); });

// Unlike the converter judged by its marker, ebook-convert prints no marker: the script writes the
// book to $2 only when given exactly two arguments, and its exit code alone decides the outcome.
TEST(MakeMobi, EbookConvertIsJudgedByItsExitCode)
{
    for (const int exitCode : {0, 1}) {
        TempFolder work;
        TempFolder tools;
        const QString script = writeScript(
            tools.filePath(QStringLiteral("ebook-convert")),
            QByteArray("#!/bin/sh\n[ \"$#\" = 2 ] && printf '%60sBOOKMOBI' '' > \"$2\"\nexit ")
                + QByteArray::number(exitCode) + "\n");
        ScopedSettings settings(settingsWithConverter(script));
        Workspace workspace = sampleWorkspace(work.path());
        RecordingStatusView view;
        const MakeBookResult result = MakeBook(workspace, view, withCover());
        EXPECT_EQ(QFileInfo::exists(work.filePath(QStringLiteral("测试之书.mobi"))), exitCode == 0);
        EXPECT_EQ(result.failure, exitCode == 0 ? MakeBookResult::Failure::None : MakeBookResult::Failure::Mobi)
            << exitCode;
    }
}

// The script writes part of a book and then sleeps 60 seconds; with converterTimeout=1 the run
// must be killed after a second and the partial .mobi removed.
TEST(MakeMobi, AConverterOverItsTimeLimitIsKilledAndLeavesNoBook)
{
    TempFolder work;
    TempFolder tools;
    // Begins the book, then hangs; only its success marker would come after the pause.
    const QString script = writeScript(tools.filePath(QStringLiteral("kindlegen")),
                                       "#!/bin/sh\nmobi=\"${2%.epub}.mobi\"\nprintf half > \"$mobi\"\nsleep 60\n"
                                       "echo '成功创建 Mobi 域名文件'\n");
    ScopedSettings settings(settingsWithConverter(script) + "converterTimeout=1\r\n");
    Workspace workspace = sampleWorkspace(work.path());
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, withCover());

    EXPECT_EQ(result.failure, MakeBookResult::Failure::Mobi);
    EXPECT_EQ(view.messages.last(), UserMessage::withOk(QStringLiteral("创建Mobi失败")));
    EXPECT_TRUE(memos(view).contains(QStringLiteral("转换程序运行超过 1 秒，已被终止")));
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("测试之书.mobi"))));
    // No entry named "xml" may remain in the work folder after the failed run.
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("xml"))));
}

// The 300 "a" characters exceed the 255-byte limit on a memo, so they arrive in at least two
// memos, and the 完成 line makes at least a third.
TEST(MakeMobi, StreamsOutputInChunksAndHidesTheConverterName)
{
    TempFolder work;
    TempFolder tools;
    // 300 "a" then a line naming the converter after a pause, so it arrives as its own chunk.
    const QString script = writeScript(
        tools.filePath(QStringLiteral("conv")),
        "#!/bin/sh\nhead -c 300 /dev/zero | tr '\\0' a\nsleep 0.3\necho 'kindlegen banner'\nsleep 0.3\necho '完成'\n");
    ScopedSettings settings(settingsWithConverter(script));
    Workspace workspace = sampleWorkspace(work.path());
    RecordingStatusView view;

    MakeBook(workspace, view, withCover());

    const QStringList shown = memos(view);
    ASSERT_GE(shown.size(), 3);
    for (const QString &chunk : shown) {
        EXPECT_LE(chunk.toUtf8().size(), 255);
        EXPECT_FALSE(chunk.contains(QLatin1String("kindlegen")));
    }
    // The joined memos hold the a's and the 完成 line but none of "kindlegen banner\n", so a line
    // naming the converter is dropped whole, newline included.
    EXPECT_EQ(shown.join(QString()), QString(300, QLatin1Char('a')) + QStringLiteral("完成\n"));
}

// The named converter does not exist and PATH holds only an empty folder, so no program can be
// found anywhere.
TEST(MakeMobi, NoConverterKeepsTheEpubAndSaysWhereItLooked)
{
    TempFolder work;
    TempFolder emptyPath;
    ScopedSettings settings(settingsWithConverter(work.filePath(QStringLiteral("missing-converter"))));
    // Only the empty folder is searched.
    const ScopedEnvironment path("PATH", emptyPath.path().toUtf8());
    Workspace workspace = sampleWorkspace(work.path());
    workspace.Parm.RunPram.SaveEpup = false;
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, withCover());

    EXPECT_EQ(result.failure, MakeBookResult::Failure::Mobi);
    EXPECT_EQ(view.messages.last(), UserMessage::withOk(QStringLiteral("创建Mobi失败")));
    // Although SaveEpup is off, the EPUB is kept, since it is the only book the failed run
    // produced.
    EXPECT_TRUE(QFileInfo::exists(result.epubPath));
    const QStringList shown = memos(view);
    // Exactly one memo, the one that names the path where the converter was looked for.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QLatin1String("missing-converter")));
}

TEST(MakeMobi, ConverterThatCannotStartFails)
{
    TempFolder work;
    TempFolder tools;
    // The script names an interpreter that does not exist, so the converter cannot even start.
    const QString script = writeScript(tools.filePath(QStringLiteral("kindlegen")), "#!/nonexistent/interpreter\n");
    ScopedSettings settings(settingsWithConverter(script));
    Workspace workspace = sampleWorkspace(work.path());
    RecordingStatusView view;

    EXPECT_EQ(MakeBook(workspace, view, withCover()).message, QStringLiteral("创建Mobi失败"));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("测试之书.epub")});
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("测试之书.epub"))));
}

TEST(MakeMobi, OurWriterUnlessAProgramIsNamed)
{
    // An empty setting and "builtin" in either case all select the built-in writer, which the
    // result reports as "builtin".
    for (const char *setting : {"", "builtin", "BuiltIn"}) {
        TempFolder work;
        ScopedSettings settings(settingsWithConverter(QString::fromUtf8(setting)));
        Workspace workspace = sampleWorkspace(work.path());
        workspace.Parm.RunPram.SaveEpup = false;
        RecordingStatusView view;

        const MakeBookResult result = MakeBook(workspace, view, withCover());

        EXPECT_EQ(result.failure, MakeBookResult::Failure::None) << setting << result.message.toStdString();
        EXPECT_EQ(result.mobiConverter, QStringLiteral("builtin")) << setting;
        QFile mobi(result.mobiPath);
        ASSERT_TRUE(mobi.open(QIODevice::ReadOnly)) << setting;
        EXPECT_EQ(mobi.read(68).mid(60, 8), QByteArray("BOOKMOBI"));
        EXPECT_TRUE(result.epubPath.isEmpty());
        // With SaveEpup off, the built-in writer leaves only the .mobi, with no EPUB beside it.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{QStringLiteral("测试之书.mobi")});
    }
}

TEST(MakeMobi, OurWriterFailsClearlyWithoutACover)
{
    TempFolder work;
    ScopedSettings settings;
    Workspace workspace = sampleWorkspace(work.path());
    RecordingStatusView view;
    MakeBookOptions options;
    // The saved cover starts like a GIF, which the built-in writer refuses, since it reads only
    // PNG or JPEG.
    options.saveDefaultCover = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("GIF89a not really") > 0;
    };

    const MakeBookResult result = MakeBook(workspace, view, options);

    EXPECT_EQ(result.failure, MakeBookResult::Failure::Mobi);
    // The writer's own reason follows the general MOBI failure message after a full-width colon.
    EXPECT_EQ(result.message, QStringLiteral("创建Mobi失败：封面图片无法读取（只能使用 PNG 或 JPEG 图片）"));
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("测试之书.mobi"))));
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("xml"))));
}

TEST(MakeMobi, Azw3BesideOrInsteadOfTheMobi)
{
    struct Case {
        bool mobi;
        bool keepEpub;
        QStringList files;
    };
    // The first case makes a MOBI beside the AZW3 with no EPUB kept; the second makes the AZW3
    // alone and keeps the EPUB.
    const Case cases[] = {
        {true, false, {QStringLiteral("测试之书.azw3"), QStringLiteral("测试之书.mobi")}},
        {false, true, {QStringLiteral("测试之书.azw3"), QStringLiteral("测试之书.epub")}},
    };
    for (const Case &c : cases) {
        TempFolder work;
        ScopedSettings settings;
        Workspace workspace = sampleWorkspace(work.path());
        workspace.Parm.RunPram.MakeMobi = c.mobi;
        workspace.Parm.RunPram.MakeAzw3 = true;
        workspace.Parm.RunPram.SaveEpup = c.keepEpub;
        RecordingStatusView view;

        const MakeBookResult result = MakeBook(workspace, view, withCover());

        EXPECT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
        EXPECT_EQ(result.azw3Path, work.filePath(QStringLiteral("测试之书.azw3")));
        EXPECT_EQ(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), c.files);
    }

    // A failed AZW3 keeps the earlier one, and the EPUB, the only book the run made.
    TempFolder work;
    ScopedSettings settings;
    // An AZW3 from an earlier run, whose bytes must survive the failed write below.
    const QString earlier = work.write(QStringLiteral("测试之书.azw3"), "an earlier book");
    Workspace workspace = sampleWorkspace(work.path());
    workspace.Parm.RunPram.MakeMobi = false;
    workspace.Parm.RunPram.MakeAzw3 = true;
    workspace.Parm.RunPram.SaveEpup = false;
    RecordingStatusView view;
    MakeBookOptions options;
    options.saveDefaultCover = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("GIF89a not really") > 0;
    };

    const MakeBookResult result = MakeBook(workspace, view, options);

    EXPECT_EQ(result.failure, MakeBookResult::Failure::Azw3);
    EXPECT_EQ(result.message, QStringLiteral("创建AZW3失败：封面图片无法读取（只能使用 PNG 或 JPEG 图片）"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an earlier book"));
    // The EPUB stays even with SaveEpup off, as the only book the run made.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{QStringLiteral("测试之书.azw3"), QStringLiteral("测试之书.epub")}));
}

TEST(MakeMobi, NamedConverterFoundOnPath)
{
    TempFolder work;
    TempFolder tools;
    const QString script = writeScript(
        tools.filePath(QStringLiteral("kindlegen")),
        "#!/bin/sh\necho '成功创建 Mobi 域名文件'\nprintf '%60sBOOKMOBI' '' > \"${2%.epub}.mobi\"\n");
    // A bare program name is looked up on PATH, which here holds only the tools folder.
    ScopedSettings settings(settingsWithConverter(QStringLiteral("kindlegen")));
    const ScopedEnvironment path("PATH", tools.path().toUtf8());
    Workspace workspace = sampleWorkspace(work.path());
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, withCover());

    EXPECT_EQ(result.failure, MakeBookResult::Failure::None);
    // The result reports the full path found on PATH, not the bare name from the settings.
    EXPECT_EQ(result.mobiConverter, script);
}

// A view that requests a stop when the job reaches a given stage.
class StoppingStatusView : public RecordingStatusView {
public:
    explicit StoppingStatusView(QString stage)
        : m_stage(std::move(stage))
    {
    }
    // The text is recorded first, then a matching stage requests a stop on the source whose token
    // the test hands to MakeBook.
    void Text(const QString &text) override
    {
        RecordingStatusView::Text(text);
        if (text == m_stage)
            stop.request_stop();
    }
    // Owned by the view; its token is passed to MakeBook, so the stop reaches the job from inside
    // the status calls.
    std::stop_source stop;

private:
    QString m_stage;
};

// Books of an earlier run stay as they were when a run is stopped, while writing its pages
// or while the converter works; nothing of the stopped run is left.
TEST(MakeMobi, StoppedRunLeavesTheEarlierBooksAsTheyWere)
{
    TempFolder tools;
    // The script writes part of a book and then hangs, so a stop during the conversion stage finds
    // a half-written .mobi to clean up.
    const QString script = writeScript(tools.filePath(QStringLiteral("kindlegen")),
                                       "#!/bin/sh\nprintf half > \"${2%.epub}.mobi\"\nsleep 60\n");
    ScopedSettings settings(settingsWithConverter(script));
    // The first stage stops the run while pages are being written, the second while the converter
    // is running.
    for (const QString &stage : {QStringLiteral("正在生成页面文件"), QStringLiteral("正在转换为MOBI格式书籍")}) {
        TempFolder work;
        work.write(QStringLiteral("测试之书.epub"), "earlier epub");
        work.write(QStringLiteral("测试之书.mobi"), "earlier mobi");
        Workspace workspace = sampleWorkspace(work.path());
        StoppingStatusView view(stage);

        const MakeBookResult result = MakeBook(workspace, view, withCover(), view.stop.get_token());

        EXPECT_EQ(result.failure, MakeBookResult::Failure::Cancelled) << stage.toStdString();
        // A stopped run shows the user no message.
        EXPECT_TRUE(view.messages.isEmpty()) << stage.toStdString();
        EXPECT_EQ(readText(work.filePath(QStringLiteral("测试之书.epub"))), QStringLiteral("earlier epub"));
        EXPECT_EQ(readText(work.filePath(QStringLiteral("测试之书.mobi"))), QStringLiteral("earlier mobi"));
        // Exactly the two earlier files remain: no new book, staging folder or partial file of the
        // stopped run.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2)
            << stage.toStdString();
    }
    // Our own MOBI and AZW3 writers, at work beside the pages, stop with them.
    TempFolder work;
    // Default settings select the built-in MOBI writer, so both built-in writers run in this run.
    ScopedSettings ownWriters;
    work.write(QStringLiteral("测试之书.mobi"), "earlier mobi");
    work.write(QStringLiteral("测试之书.azw3"), "earlier azw3");
    Workspace workspace = sampleWorkspace(work.path());
    workspace.Parm.RunPram.MakeAzw3 = true;
    StoppingStatusView view(QStringLiteral("正在生成页面文件"));

    const MakeBookResult result = MakeBook(workspace, view, withCover(), view.stop.get_token());

    EXPECT_EQ(result.failure, MakeBookResult::Failure::Cancelled);
    EXPECT_EQ(readText(work.filePath(QStringLiteral("测试之书.mobi"))), QStringLiteral("earlier mobi"));
    EXPECT_EQ(readText(work.filePath(QStringLiteral("测试之书.azw3"))), QStringLiteral("earlier azw3"));
    // Only the earlier MOBI and AZW3 remain; neither writer left a book or an EPUB behind.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}
