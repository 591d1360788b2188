/*
 * Runs the tool's convert command end to end on generated novels and checks what it prints and
 * leaves on disk. The checks cover EPUB validity through epubcheck, formats chosen by options and
 * settings, exit codes per failing step, cover handling, and file names made from titles. They
 * also cover batches of texts and folders, non-UTF-8 file names, a run held to a small address
 * space, signals mid-run, and two runs racing on one title. Most tests call runCli under
 * ScopedSettings and a TempFolder. Tests that need a changed user, a resource limit or a signal
 * start cliPath() through QProcess themselves.
 */
#include "BookFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Builds a first line, then three chapters of one heading and six lines each: 22 lines in all,
// above the ten-line minimum that convert demands. The < and > in headings and the & in each line
// must be escaped for the EPUB to stay valid.
QByteArray novel(const QString &firstLine = QStringLiteral("书名"))
{
    QString text = firstLine + QLatin1Char('\n');
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text += QStringLiteral("第%1章 标题<%1>\n").arg(chapter);
        for (int line = 0; line < 6; ++line)
            text += QStringLiteral("他说的第%1句话 & 更多。\n").arg(line);
    }
    return text.toUtf8();
}

TEST(ConvertCommandTest, WritesAValidEpubAndPrintsItsPath)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("小说.txt"), novel());
    const QString out = folder.filePath(QStringLiteral("books"));
    const ProcessResult result = runCli(
        {QStringLiteral("convert"), path, QStringLiteral("--epub-only"), QStringLiteral("--output-dir"), out,
         QStringLiteral("--title"), QStringLiteral("我的/书"), QStringLiteral("--author"), QStringLiteral("某人")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString epub = out + QStringLiteral("/我的_书.epub");
    EXPECT_EQ(result.out, epub + QLatin1Char('\n'));
    const EpubcheckResult check = runEpubcheck(epub);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
    // No cover was given, so the book must carry a generated one, recognised by the JPEG
    // start-of-image bytes.
    bool hasCover = false;
    for (const ZipEntry &entry : readZip(epub))
        hasCover |= entry.name == QLatin1String("cover.jpg") && entry.data.startsWith("\xFF\xD8\xFF");
    EXPECT_TRUE(hasCover);
    // Only the book is left behind: the source tree goes after packing.
    EXPECT_EQ(QDir(out).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("我的_书.epub")});
}

TEST(ConvertCommandTest, MakesTheMobiWithOurWriterAndSaysSo)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("小说.txt"), novel());
    const QString out = folder.filePath(QStringLiteral("books"));
    // No converter is set in these settings, so the default EPUB and MOBI are made, and stderr
    // names the builtin writer.
    const ProcessResult result = runCli({QStringLiteral("convert"), path, QStringLiteral("--output-dir"), out,
                                         QStringLiteral("--title"), QStringLiteral("书")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, out + QStringLiteral("/书.epub\n") + out + QStringLiteral("/书.mobi\n"));
    EXPECT_TRUE(result.err.contains(QStringLiteral("MOBI converter: builtin"))) << result.err.toStdString();
}

// The options and the settings key choose the books; the EPUB is made first either way and
// goes when it is not wanted.
TEST(ConvertCommandTest, FormatsChooseTheBooks)
{
    struct Case {
        const char *settings;
        QStringList options;
        QStringList books; // suffixes, in the order printed
    };
    // --azw3 adds to the default pair, while --formats replaces it and tolerates spaces and
    // capitals. The settings key is used when no option is given, and --epub-only overrides it. An
    // unusable formats value does not fail the run, and with EPUB=0 only the MOBI is left.
    const Case cases[] = {
        {"", {QStringLiteral("--azw3")}, {QStringLiteral("epub"), QStringLiteral("mobi"), QStringLiteral("azw3")}},
        {"", {QStringLiteral("--formats"), QStringLiteral("azw3")}, {QStringLiteral("azw3")}},
        {"",
         {QStringLiteral("--formats"), QStringLiteral(" mobi , AZW3")},
         {QStringLiteral("mobi"), QStringLiteral("azw3")}},
        {"",
         {QStringLiteral("--formats"), QStringLiteral("mobi"), QStringLiteral("--keep-epub")},
         {QStringLiteral("epub"), QStringLiteral("mobi")}},
        {"[system]\nformats=epub,azw3\n", {}, {QStringLiteral("epub"), QStringLiteral("azw3")}},
        {"[system]\nformats=azw3\n", {QStringLiteral("--epub-only")}, {QStringLiteral("epub")}},
        {"[system]\nformats=nonsense\nEPUB=0\n", {}, {QStringLiteral("mobi")}},
    };
    for (const Case &c : cases) {
        // Each case gets fresh settings, folder and text, so no case sees another case's books.
        ScopedSettings settings{QByteArray(c.settings)};
        TempFolder folder;
        const QString path = folder.write(QStringLiteral("小说.txt"), novel());
        const QString out = folder.filePath(QStringLiteral("books"));
        const ProcessResult result = runCli(QStringList{QStringLiteral("convert"), path, QStringLiteral("--output-dir"),
                                                        out, QStringLiteral("--title"), QStringLiteral("书")}
                                            + c.options);
        const std::string name = (QString::fromLatin1(c.settings) + c.options.join(QLatin1Char(' '))).toStdString();
        ASSERT_EQ(result.exitCode, 0) << name << result.err.toStdString();
        QString printed;
        QStringList files;
        for (const QString &suffix : c.books) {
            printed += out + QStringLiteral("/书.") + suffix + QLatin1Char('\n');
            files.append(QStringLiteral("书.") + suffix);
        }
        EXPECT_EQ(result.out, printed) << name;
        // entryList sorts by name, so the expected names are sorted to match, while printed keeps
        // the print order.
        files.sort();
        EXPECT_EQ(QDir(out).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), files) << name;
        // mobitool reports version 8 for a KF8 book, which checks that the .azw3 is not a renamed
        // MOBI.
        if (c.books.contains(QStringLiteral("azw3"))) {
            QProcess mobitool;
            mobitool.start(QStringLiteral("mobitool"), {out + QStringLiteral("/书.azw3")});
            ASSERT_TRUE(mobitool.waitForFinished(60000));
            const QString info = QString::fromUtf8(mobitool.readAllStandardOutput());
            EXPECT_TRUE(info.contains(QStringLiteral("Mobi version: 8"))) << name << info.toStdString();
        }
    }

    TempFolder folder;
    const QString path = folder.write(QStringLiteral("小说.txt"), novel());
    // Covers an unknown format, a list of separators only, and two options that conflict. With no
    // --output-dir any book would land beside the text, so the folder must still hold only the
    // text.
    for (const QStringList &wrong : {QStringList{QStringLiteral("--formats"), QStringLiteral("epub,pdf")},
                                     QStringList{QStringLiteral("--formats"), QStringLiteral(" , ")},
                                     QStringList{QStringLiteral("--epub-only"), QStringLiteral("--azw3")}}) {
        ScopedSettings settings;
        const ProcessResult result = runCli(QStringList{QStringLiteral("convert"), path} + wrong);
        EXPECT_EQ(result.exitCode, 1) << wrong.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("小说.txt")});
    }
}

TEST(ConvertCommandTest, ExitStatusTellsWhichStepFailed)
{
    TempFolder folder;
    // None of these cases expects the exit 5 that the failing converter would cause.
    const QString converter = writeScript(folder.filePath(QStringLiteral("fail.sh")),
                                          "#!/bin/sh\necho broken\nexit 1\n");
    ScopedSettings settings(QStringLiteral("[system]\nconverter=%1\n").arg(converter).toUtf8());
    const QString book = folder.write(QStringLiteral("book.txt"), novel());
    const QString notANovel = folder.write(QStringLiteral("short.txt"), QStringLiteral("的\n的\n").toUtf8());
    const QString notAFolder = folder.write(QStringLiteral("file"), "a file where the output folder goes");
    struct Case {
        const char *name;
        QStringList arguments;
        int exitCode;
        QString message;
    };
    // A text that is too short fails parsing with exit 3. A missing cover file, an output folder
    // that is a file, and both keep switches together are refused with exit 1. No case prints a
    // path.
    const Case cases[] = {
        {"too short", {notANovel}, 3, QStringLiteral("解析失败,文本的行数低于10行")},
        {"no picture file", {book, QStringLiteral("--cover"), folder.filePath(QStringLiteral("none.png"))}, 1,
         QString()},
        {"output folder is a file", {book, QStringLiteral("--output-dir"), notAFolder}, 1, QString()},
        {"both keep switches", {book, QStringLiteral("--keep-epub"), QStringLiteral("--no-keep-epub")}, 1, QString()},
    };
    for (const Case &c : cases) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("convert")} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(result.err.contains(c.message)) << c.name << result.err.toStdString();
        }
    }
}

// A huge picture is scaled while it is read; one that cannot be read gives the default cover
// and a warning: neither costs the book.
TEST(ConvertCommandTest, CoversTooLargeOrUnreadableStillMakeTheBook)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString book = folder.write(QStringLiteral("book.txt"), novel());
    QImage huge(8000, 8000, QImage::Format_Mono); // 8 MB here, 256 MB when read in colour
    huge.fill(1);
    const QString hugePath = folder.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(huge.save(hugePath));
    // Carries the PNG signature but no image data after it.
    const QString broken = folder.write(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\n not a picture");
    for (const QString &cover : {hugePath, broken}) {
        // Each cover gets its own output folder, named huge or broken.
        const QString out = folder.filePath(QFileInfo(cover).baseName());
        const ProcessResult result = runCli({QStringLiteral("convert"), book, QStringLiteral("--epub-only"),
                                             QStringLiteral("--title"), QStringLiteral("书"), QStringLiteral("--cover"),
                                             cover, QStringLiteral("--output-dir"), out});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Only the unreadable picture draws a warning naming it; the huge one is read without any.
        EXPECT_EQ(result.err.contains(QStringLiteral("broken.png")), cover == broken) << result.err.toStdString();
        QImage inBook;
        for (const ZipEntry &entry : readZip(out + QStringLiteral("/书.epub"))) {
            if (entry.name == QLatin1String("cover.png") || entry.name == QLatin1String("cover.jpg"))
                inBook.loadFromData(entry.data);
        }
        EXPECT_FALSE(inBook.isNull());
        // The cover must be under 2000 pixels wide, so the 8000-pixel picture was scaled down.
        EXPECT_LT(inBook.width(), 2000);
    }
}

// The MOBI step fails with exit 5. The converter's own output is relayed on stderr before the
// failure message, and the EPUB it was made from stays, its path the only one printed.
TEST(ConvertCommandTest, FailedConversionShowsTheConverterLogAndKeepsTheEpub)
{
    TempFolder folder;
    const QString converter = writeScript(folder.filePath(QStringLiteral("fail.sh")),
                                          "#!/bin/sh\necho broken\nexit 1\n");
    ScopedSettings settings(QStringLiteral("[system]\nconverter=%1\n").arg(converter).toUtf8());
    const QString book = folder.write(QStringLiteral("book.txt"), novel());
    const ProcessResult result = runCli({QStringLiteral("convert"), book});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_TRUE(result.err.contains(QStringLiteral("\nbroken\n"))) << result.err.toStdString();
    EXPECT_TRUE(result.err.endsWith(QStringLiteral("创建Mobi失败\n"))) << result.err.toStdString();
    EXPECT_EQ(result.out, folder.filePath(QStringLiteral("book.epub")) + QLatin1Char('\n'));
}

TEST(ConvertCommandTest, WritesBesideTheTextWithGuessedNamesAndSaysWhere)
{
    TempFolder folder;
    const QString converter = writeScript(folder.filePath(QStringLiteral("tools/ebook-convert")),
                                          "#!/bin/sh\necho converter chatter\nprintf '%60sBOOKMOBI' '' > \"$2\"\n");
    ScopedSettings settings(QStringLiteral("[system]\nconverter=%1\n").arg(converter).toUtf8());
    // With no --output-dir, the books go beside the text, in texts/.
    const QString text = folder.write(QStringLiteral("texts/《斗破苍穹》作者：天蚕土豆.txt"), novel());
    const QString texts = folder.filePath(QStringLiteral("texts"));
    struct Case {
        const char *name;
        QStringList options;
        QString stem;
        QString titleLine;
        bool chatter;
    } const cases[] = {
        {"guessed",
         {},
         QStringLiteral("斗破苍穹"),
         QStringLiteral("《斗破苍穹》 by 天蚕土豆: 1 volume, 4 chapters, "),
         false},
        {"not guessed, verbose",
         {QStringLiteral("--no-guess"), QStringLiteral("--verbose")},
         QStringLiteral("《斗破苍穹》作者：天蚕土豆"),
         QStringLiteral("《《斗破苍穹》作者：天蚕土豆》: 1 volume, 4 chapters, "),
         true},
    };
    for (const Case &c : cases) {
        // The third argument lists XDG_RUNTIME_DIR, and stderr must then never mention that
        // variable.
        const ProcessResult result = runCli(QStringList{QStringLiteral("convert"), text} + c.options, QString(),
                                            {QStringLiteral("XDG_RUNTIME_DIR")});
        ASSERT_EQ(result.exitCode, 0) << c.name << result.err.toStdString();
        const QString stem = texts + QLatin1Char('/') + c.stem;
        EXPECT_EQ(result.out, stem + QStringLiteral(".epub\n") + stem + QStringLiteral(".mobi\n")) << c.name;
        EXPECT_TRUE(result.err.contains(QLatin1Char('\n') + c.titleLine)) << c.name << result.err.toStdString();
        // The run ends with a line naming the folder and both files.
        EXPECT_TRUE(result.err.endsWith(QStringLiteral("written to %1: %2.epub, %2.mobi\n").arg(texts, c.stem)))
            << c.name << result.err.toStdString();
        // The packing and converting progress lines must come in this order with nothing between
        // them.
        EXPECT_TRUE(result.err.contains(QStringLiteral("\n正在打包成EPUB格式\n正在转换为MOBI格式书籍\n")))
            << result.err.toStdString();
        EXPECT_EQ(result.err.contains(QStringLiteral("converter chatter")), c.chatter) << c.name;
        EXPECT_FALSE(result.err.contains(QStringLiteral("XDG_RUNTIME_DIR")));
    }
    // The EPUB with the guessed name, made by the first case, must be valid.
    const EpubcheckResult check = runEpubcheck(texts + QStringLiteral("/斗破苍穹.epub"));
    EXPECT_TRUE(check.valid) << check.output.toStdString();
}

TEST(ConvertCommandTest, BatchOfTextsAndFoldersKeepsEqualTitlesApart)
{
    ScopedSettings settings;
    TempFolder folder;
    // Two texts name the same book in their first lines; the folder adds one more and a failure.
    const QString first = folder.write(QStringLiteral("a/one.txt"), novel(QStringLiteral("书名：同名")));
    folder.write(QStringLiteral("a/two.TXT"), novel(QStringLiteral("书名：同名")));
    folder.write(QStringLiteral("a/notes.md"), novel());
    const QString other = folder.write(QStringLiteral("b/别的书.txt"), novel());
    const QString out = folder.filePath(QStringLiteral("out"));
    const QStringList common{QStringLiteral("convert"), QStringLiteral("--epub-only"), QStringLiteral("--output-dir"),
                             out};

    const ProcessResult batch = runCli(common + QStringList{folder.filePath(QStringLiteral("a")), other, first});
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    QStringList written = batch.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    written.sort();
    EXPECT_EQ(written,
              QStringList({out + QStringLiteral("/别的书.epub"), out + QStringLiteral("/同名 (2).epub"),
                           out + QStringLiteral("/同名.epub")}));
    // Hidden entries are counted too, so no private folder may be left.
    EXPECT_EQ(QDir(out).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 3);
    EXPECT_EQ(batch.err.count(QStringLiteral("done: ")), 3) << batch.err.toStdString();
    EXPECT_TRUE(batch.err.contains(QStringLiteral("\n3 books: 3 done, 0 failed; files written: 3; time: ")));

    const QString broken = folder.write(QStringLiteral("c/short.txt"), QStringLiteral("的\n的\n").toUtf8());
    const ProcessResult failing = runCli(common + QStringList{other, broken});
    // Exit 6 means some book of the batch failed; the good book is still written and counted.
    EXPECT_EQ(failing.exitCode, 6);
    EXPECT_TRUE(failing.err.contains(QStringLiteral("failed: %1: 解析失败,文本的行数低于10行\n").arg(broken)))
        << failing.err.toStdString();
    EXPECT_TRUE(failing.err.contains(QStringLiteral("\n2 books: 1 done, 1 failed; files written: 1; time: ")));

    const ProcessResult named = runCli(common
                                       + QStringList{other, first, QStringLiteral("--title"), QStringLiteral("甲")});
    // --title with more than one text is a usage error.
    EXPECT_EQ(named.exitCode, 1);
}

// Returns the text between the first <dc:title> and </dc:title> of the first .opf entry (10 is the
// length of the opening tag), or an empty string when there is no .opf.
QString opfTitle(const QString &epub)
{
    for (const ZipEntry &entry : readZip(epub)) {
        if (!entry.name.endsWith(QLatin1String(".opf")))
            continue;
        const QString opf = QString::fromUtf8(entry.data);
        const qsizetype start = opf.indexOf(QLatin1String("<dc:title>")) + 10;
        return opf.mid(start, opf.indexOf(QLatin1String("</dc:title>")) - start);
    }
    return QString();
}

// A blank title falls back to the guess, then to the file name; a title too long for a file
// name names its files cut by whole characters, the book itself carrying it whole.
TEST(ConvertCommandTest, EveryTitleGivesABookWithAFittingName)
{
    ScopedSettings settings;
    // Five characters repeated 18 times make 90 characters, or 270 bytes in UTF-8.
    const QString ninetyChinese = QStringLiteral("很长的书名").repeated(18);
    struct Case {
        const char *name;
        QString firstLine;
        std::optional<QString> title;
        QString stem;
        QString bookTitle;
    };
    // A title of only blanks counts as none: the guess from the first line is used, or else the
    // text's file name 空白. File names stop at 238 bytes, cut by whole characters. So 239 or 300
    // letters give 238. For 90 three-byte characters, 79 × 3 = 237 fits and 80 × 3 = 240 does not,
    // giving 79. The title inside the book is never cut.
    const Case cases[] = {
        {"blank title", QStringLiteral("第一行"), QStringLiteral("   "), QStringLiteral("空白"),
         QStringLiteral("空白")},
        {"blank title, guessed", QStringLiteral("书名：猜到的"), QStringLiteral(" \t"), QStringLiteral("猜到的"),
         QStringLiteral("猜到的")},
        {"239 letters", QStringLiteral("第一行"), QString(239, QLatin1Char('a')), QString(238, QLatin1Char('a')),
         QString(239, QLatin1Char('a'))},
        {"300 letters", QStringLiteral("第一行"), QString(300, QLatin1Char('b')), QString(238, QLatin1Char('b')),
         QString(300, QLatin1Char('b'))},
        // A leading dot would hide the book.
        {"title starting with dots", QStringLiteral("第一行"), QStringLiteral("..隐藏"), QStringLiteral("__隐藏"),
         QStringLiteral("..隐藏")},
        // 79 characters of three bytes: the most that fits with room for the extensions.
        {"90 Chinese characters guessed", QStringLiteral("书名：") + ninetyChinese, std::nullopt,
         ninetyChinese.left(79), ninetyChinese},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        const QString text = folder.write(QStringLiteral("空白.txt"), novel(c.firstLine));
        QStringList arguments{QStringLiteral("convert"), text};
        // nullopt passes no --title at all, unlike a blank title.
        if (c.title)
            arguments << QStringLiteral("--title") << *c.title;
        const ProcessResult result = runCli(arguments);
        ASSERT_EQ(result.exitCode, 0) << c.name << result.err.toStdString();
        const QString stem = folder.filePath(c.stem);
        EXPECT_EQ(result.out, stem + QStringLiteral(".epub\n") + stem + QStringLiteral(".mobi\n")) << c.name;
        EXPECT_EQ(opfTitle(stem + QStringLiteral(".epub")), c.bookTitle) << c.name;
    }
}

// Each text of a folder gets its line, converted or not: names in GBK are converted, and a
// text that cannot be read fails the batch instead of vanishing from it.
TEST(ConvertCommandTest, FolderConvertReportsEveryText)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString texts = folder.filePath(QStringLiteral("texts"));
    folder.write(QStringLiteral("texts/甲.txt"), novel(QStringLiteral("书名：甲")));
    // 第一.txt in GBK, which is no UTF-8
    const QByteArray rawPath = QFile::encodeName(texts) + '/' + QByteArray::fromHex("b5dad2bb2e747874");
    // The deleter passes the raw path to std::remove when the test ends.
    const std::unique_ptr<const char, int (*)(const char *)> removedAtEnd(rawPath.constData(), std::remove);
    {
        // fopen takes the raw bytes, whereas a QString path would be encoded as UTF-8.
        FILE *file = std::fopen(rawPath.constData(), "wb");
        ASSERT_NE(file, nullptr);
        const QByteArray text = novel(QStringLiteral("书名：第一"));
        std::fwrite(text.constData(), 1, size_t(text.size()), file);
        std::fclose(file);
    }
    const QString out = folder.filePath(QStringLiteral("out"));
    const ProcessResult result = runCli(
        {QStringLiteral("convert"), texts, QStringLiteral("--epub-only"), QStringLiteral("--output-dir"), out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Both texts are made, the GBK-named one under the title guessed from its first line.
    EXPECT_EQ(result.err.count(QStringLiteral("done: ")), 2) << result.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/第一.epub"))) << result.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/甲.epub")));

    // Entries named as texts that are none fail, each with its reason; none is left out.
    const QString odd = folder.filePath(QStringLiteral("odd"));
    folder.write(QStringLiteral("odd/丙.txt"), novel(QStringLiteral("书名：丙")));
    ASSERT_TRUE(QDir(odd).mkdir(QStringLiteral("folder.txt")));
    ASSERT_TRUE(QFile::link(odd + QStringLiteral("/gone"), odd + QStringLiteral("/dangling.txt")));
    ASSERT_TRUE(QFile::link(odd + QStringLiteral("/loop.txt"), odd + QStringLiteral("/loop.txt")));
    const ProcessResult oddResult = runCli({QStringLiteral("convert"), odd, QStringLiteral("--epub-only"),
                                            QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("out3"))});
    EXPECT_TRUE(oddResult.err.contains(QStringLiteral("\n4 books: 1 done, 3 failed"))) << oddResult.err.toStdString();
    for (const char *name : {"folder.txt", "dangling.txt", "loop.txt"}) {
        EXPECT_TRUE(oddResult.err.contains(QStringLiteral("failed: %1/%2: ").arg(odd, QLatin1String(name))))
            << name << oddResult.err.toStdString();
    }
    // None of them may be mistaken for a text in an unknown encoding.
    EXPECT_FALSE(oddResult.err.contains(QStringLiteral("无法识别TXT编码"))) << oddResult.err.toStdString();

    // Root reads every file: a text only its owner may read fails for another user.
    if (geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/bin/setpriv")))
        GTEST_SKIP() << "an unreadable text needs root and setpriv";
    // This text is readable only by its owner, root. The rest of the tree is opened so that user
    // 65534 can traverse it, read the other two texts, reach the settings and write out2.
    const QString secret = folder.write(QStringLiteral("texts/乙.txt"), novel(QStringLiteral("书名：乙")));
    QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    for (const QString &path : {folder.path(), texts, QFileInfo(settings.path()).path()})
        QFile::setPermissions(path, open);
    QFile::setPermissions(QFile::decodeName(rawPath), QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(texts + QStringLiteral("/甲.txt"), QFile::ReadOwner | QFile::ReadOther);
    QProcess cli;
    // setpriv drops to uid and gid 65534 with no supplementary groups before running the tool.
    cli.start(QStringLiteral("/usr/bin/setpriv"),
              {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
               cliPath(), QStringLiteral("convert"), texts, QStringLiteral("--epub-only"),
               QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("out2"))});
    ASSERT_TRUE(cli.waitForFinished(120000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    // Exit 6 with two done and one failed: the unreadable text fails on its own and is not
    // reported as an encoding problem.
    EXPECT_EQ(cli.exitCode(), 6) << err.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("done: ")), 2) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("failed: %1: ").arg(secret))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("无法识别TXT编码"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("\n3 books: 2 done, 1 failed"))) << err.toStdString();
}

// The bigger text, given first, finishes last but keeps the plain name.
TEST(ConvertCommandTest, EqualTitlesAreNumberedInInputOrder)
{
    ScopedSettings settings;
    TempFolder folder;
    QString big = QStringLiteral("书名：同名\n");
    // 3000 chapters of eight lines each make the first text far larger, so it finishes after the
    // second.
    for (int chapter = 1; chapter <= 3000; ++chapter)
        big += QStringLiteral("第%1章 标题\n").arg(chapter) + QStringLiteral("他说的一句话。\n").repeated(8);
    const QString first = folder.write(QStringLiteral("a.txt"), big.toUtf8());
    const QString second = folder.write(QStringLiteral("b.txt"), novel(QStringLiteral("书名：同名")));
    const QString out = folder.filePath(QStringLiteral("out"));
    const ProcessResult result = runCli(
        {QStringLiteral("convert"), first, second, QStringLiteral("--epub-only"), QStringLiteral("--output-dir"), out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const auto chapterPages = [](const QString &epub) {
        int pages = 0;
        for (const ZipEntry &entry : readZip(epub))
            pages += entry.name.startsWith(QLatin1String("Html_")) ? 1 : 0;
        return pages;
    };
    // The plain name goes to the first text given, known by its more than 3000 chapter pages, and
    // " (2)" goes to the small one.
    EXPECT_GE(chapterPages(out + QStringLiteral("/同名.epub")), 3000);
    EXPECT_LT(chapterPages(out + QStringLiteral("/同名 (2).epub")), 10);
}

// Two runs that make one title in one folder at the same time both succeed; the later
// renames win and nothing else is left.
TEST(ConvertCommandTest, ConcurrentRunsOfOneTitleBothSucceed)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString text = folder.write(QStringLiteral("书.txt"), novel());
    const QString out = folder.filePath(QStringLiteral("out"));
    // All six rounds write into the same folder, so later rounds also replace the books of earlier
    // rounds.
    for (int round = 0; round < 6; ++round) {
        QProcess runs[2];
        for (QProcess &run : runs)
            run.start(cliPath(),
                      {QStringLiteral("convert"), text, QStringLiteral("--output-dir"), out, QStringLiteral("--title"),
                       QStringLiteral("同一本")});
        for (QProcess &run : runs) {
            ASSERT_TRUE(run.waitForFinished(60000));
            EXPECT_EQ(run.exitCode(), 0) << round << run.readAllStandardError().toStdString();
        }
        // Only the two books may remain, with no hidden staging entry left by either run.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral("同一本.epub"), QStringLiteral("同一本.mobi")}))
            << round;
    }
}

// A text from a Windows archive whose name is GBK, not UTF-8: read, and named in the book.
// With its address space held to 600 MB the program reads this 80 MB chapter but runs out of
// memory making its page: that book fails with the reason, the other book of the batch is made.
TEST(ConvertCommandTest, ABookThatRunsOutOfMemoryFailsAloneInABatch)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#endif
    ScopedSettings settings;
    TempFolder folder;
    const QString small = folder.write(QStringLiteral("small.txt"), novel());
    // 800000 lines of 100 bytes make about 80 MB in a single chapter.
    const QString huge = folder.write(QStringLiteral("huge.txt"),
                                      QStringLiteral("第1章 开始\n").toUtf8()
                                          + QByteArray(99, 'a').append('\n').repeated(800000));
    const QString out = folder.filePath(QStringLiteral("books"));
    QProcess cli;
    // Runs in the child before exec, so only the tool is limited: 600 << 20 = 629145600 bytes of
    // address space, soft and hard alike.
    cli.setChildProcessModifier([] {
        const rlimit limit{rlim_t(600) << 20, rlim_t(600) << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    cli.start(cliPath(),
              {QStringLiteral("convert"), small, huge, QStringLiteral("--epub-only"), QStringLiteral("--no-ads"),
               QStringLiteral("--encoding=utf8"), QStringLiteral("--output-dir"), out});
    ASSERT_TRUE(cli.waitForFinished(180000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    // The tool must exit normally, not crash, and return the batch failure code.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(cli.exitCode(), 6) << err.toStdString();
    // Memory may run out while the text is read or while its page is made.
    const QRegularExpression failedLine(
        QStringLiteral("^failed: %1: .*文本太大$").arg(QRegularExpression::escape(huge)),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(err.contains(failedLine)) << err.toStdString();
    // Only the small book is written; the huge one leaves nothing behind.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("small.epub")});
}

TEST(ConvertCommandTest, FileNamesInGbkAreOpenedAndConverted)
{
    ScopedSettings settings;
    TempFolder folder;
    // 第一.txt in GBK, which is no UTF-8
    const QByteArray gbkName = QByteArray::fromHex("b5dad2bb2e747874");
    const QByteArray rawPath = QFile::encodeName(folder.path()) + '/' + gbkName;
    // Qt's own folder removal cannot see the name.
    const std::unique_ptr<const char, int (*)(const char *)> removedAtEnd(rawPath.constData(), std::remove);
    {
        FILE *file = std::fopen(rawPath.constData(), "wb");
        ASSERT_NE(file, nullptr);
        const QByteArray text = novel();
        std::fwrite(text.constData(), 1, size_t(text.size()), file);
        std::fclose(file);
    }
    const QString out = folder.filePath(QStringLiteral("out"));
    // The shell hands the raw bytes on; Qt's own process arguments are always UTF-8.
    QProcess cli;
    cli.setProgram(QStringLiteral("/bin/sh"));
    // In sh -c, $0 is the tool and $1 the output folder. printf turns the octal escapes into raw
    // bytes, so the path reaches the tool byte for byte.
    cli.setArguments({QStringLiteral("-c"),
                      QStringLiteral("exec \"$0\" convert \"$(printf '%1/\\265\\332\\322\\273.txt')\" "
                                     "--epub-only --output-dir \"$1\"")
                          .arg(folder.path()),
                      cliPath(), out});
    cli.start();
    ASSERT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The book is named after the file, so the raw name was read correctly.
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/第一.epub")));
}

// Whether the process has ended (a zombie waiting for its new parent counts as ended).
bool processEnded(qint64 pid)
{
    // The state letter follows ") " after the command name, which is in parentheses and may itself
    // contain ')', hence lastIndexOf. For "123 (sleep) S 1", ')' is at index 10, so the letter at
    // 12 is S. A process whose stat file cannot be opened is treated as gone.
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = status.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// A convert stopped by SIGTERM or SIGINT while the converter works leaves neither its
// staging folder nor a .mobi behind, and the converter ends with it.
TEST(ConvertCommandTest, InterruptedRunLeavesNothingBehind)
{
    // Each signal gets its own folder and settings.
    for (const int signal : {SIGTERM, SIGINT}) {
        TempFolder folder;
        const QString started = folder.filePath(QStringLiteral("started"));
        const QString child = folder.filePath(QStringLiteral("child"));
        // Writes half a book, starts a helper of its own, says it has begun, then takes its time.
        const QString converter = writeScript(folder.filePath(QStringLiteral("slow.sh")),
                                              "#!/bin/sh\nprintf BOOK > \"${2%.epub}.mobi\"\nsleep 30 &\necho $! > \""
                                                  + QFile::encodeName(child) + "\"\necho $$ > \""
                                                  + QFile::encodeName(started) + "\"\nwait\n");
        ScopedSettings settings(QStringLiteral("[system]\nconverter=%1\n").arg(converter).toUtf8());
        const QString book = folder.write(QStringLiteral("book.txt"), novel());
        const QString out = folder.filePath(QStringLiteral("out"));
        QProcess cli;
        cli.start(cliPath(), {QStringLiteral("convert"), book, QStringLiteral("--output-dir"), out});
        ASSERT_TRUE(cli.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // Polls every 20 ms, for up to 60 s, until the converter has begun.
        while (!QFileInfo(started).size() && waited.elapsed() < 60000)
            QThread::msleep(20);
        ASSERT_GT(QFileInfo(started).size(), 0) << "the converter never started";
        ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(30000));

        for (const QString &pidPath : {started, child}) {
            QFile pidFile(pidPath);
            ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
            const qint64 pid = pidFile.readAll().trimmed().toLongLong();
            waited.restart();
            // Each process gets up to 10 s to end, and a survivor is killed so it does not outlive
            // the test.
            while (!processEnded(pid) && waited.elapsed() < 10000)
                QThread::msleep(20);
            EXPECT_TRUE(processEnded(pid)) << pidPath.toStdString() << " outlived the command";
            if (!processEnded(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
        // The exit code follows the shell convention of 128 plus the signal number.
        EXPECT_EQ(cli.exitCode(), 128 + signal);
        // Not even hidden entries may remain: the staging folder and the partial .mobi must both
        // be gone.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// Interrupted at any moment of a batch, a convert leaves none of its private folders.
TEST(ConvertCommandTest, InterruptedBatchLeavesNoPrivateFolder)
{
    ScopedSettings settings;
    TempFolder folder;
    // Each text has 400 chapters, and there are six texts, so the batch is long enough for signals
    // to land at different stages.
    QString text = QStringLiteral("书名：书\n");
    for (int chapter = 1; chapter <= 400; ++chapter)
        text += QStringLiteral("第%1章 标题\n").arg(chapter) + QStringLiteral("他说的一句话。\n").repeated(8);
    QStringList texts;
    for (int i = 0; i < 6; ++i)
        texts.append(folder.write(QStringLiteral("texts/%1.txt").arg(i), text.toUtf8()));
    const QString out = folder.filePath(QStringLiteral("out"));
    for (int round = 0; round < 12; ++round) {
        QProcess cli;
        cli.start(cliPath(), QStringList{QStringLiteral("convert"), QStringLiteral("--output-dir"), out} + texts);
        ASSERT_TRUE(cli.waitForStarted());
        // The wait grows from 50 ms in the first round to 490 ms in the last, and rounds alternate
        // SIGTERM and SIGINT, so the signal lands at different points of the batch.
        QThread::msleep(50 + 40 * round);
        ::kill(pid_t(cli.processId()), round % 2 ? SIGINT : SIGTERM);
        ASSERT_TRUE(cli.waitForFinished(30000));
        // The private folders start with a dot, so Hidden is needed to list them. Books left from
        // earlier rounds may remain and are not checked.
        const QStringList left = QDir(out).entryList({QStringLiteral(".quirn-run-*")},
                                                     QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, QStringList()) << round;
    }
}

} // namespace
