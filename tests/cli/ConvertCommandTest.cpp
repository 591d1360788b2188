#include "BookFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QByteArray novel()
{
    QString text = QStringLiteral("书名\n");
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
    const ProcessResult result = runCli({QStringLiteral("convert"), path, QStringLiteral("--epub-only"),
                                         QStringLiteral("--output-dir"), out, QStringLiteral("--title"),
                                         QStringLiteral("我的/书"), QStringLiteral("--author"), QStringLiteral("某人")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString epub = out + QStringLiteral("/我的_书.epub");
    EXPECT_EQ(result.out, epub + QLatin1Char('\n'));
    const EpubcheckResult check = runEpubcheck(epub);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
    bool hasCover = false;
    for (const ZipEntry &entry : readZip(epub))
        hasCover |= entry.name == QLatin1String("cover.png") && entry.data.startsWith("\x89PNG");
    EXPECT_TRUE(hasCover);
    // Only the book is left behind: the source tree goes after packing.
    EXPECT_EQ(QDir(out).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("我的_书.epub")});
}

TEST(ConvertCommandTest, ExitStatusTellsWhichStepFailed)
{
    TempFolder folder;
    const QString converter = writeScript(folder.filePath(QStringLiteral("fail.sh")), "#!/bin/sh\necho broken\nexit 1\n");
    ScopedSettings settings(QStringLiteral("[system]\nconverter=%1\n").arg(converter).toUtf8());
    const QString book = folder.write(QStringLiteral("book.txt"), novel());
    const QString notANovel = folder.write(QStringLiteral("short.txt"), QStringLiteral("的\n的\n").toUtf8());
    const QString notAPicture = folder.write(QStringLiteral("cover.png"), "not a picture");
    struct Case {
        const char *name;
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {"too short", {notANovel}, 3, QStringLiteral("解析失败,文本的行数低于10行")},
        {"bad picture", {book, QStringLiteral("--cover"), notAPicture}, 1, QString()},
        {"converter fails", {book, QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("out"))}, 5,
         QStringLiteral("创建Mobi失败")},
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

// A text from a Windows archive whose name is GBK, not UTF-8: read, and named in the book.
TEST(ConvertCommandTest, FileNamesInGbkAreOpenedAndConverted)
{
    ScopedSettings settings;
    TempFolder folder;
    // 第一.txt in GBK, which is no UTF-8
    const QByteArray gbkName = QByteArray::fromHex("b5dad2bb2e747874");
    const QByteArray rawPath = QFile::encodeName(folder.path()) + '/' + gbkName;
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
    cli.setArguments({QStringLiteral("-c"), QStringLiteral("exec \"$0\" convert \"$(printf '%1/\\265\\332\\322\\273.txt')\" "
                                                           "--epub-only --output-dir \"$1\"")
                                                .arg(folder.path()),
                      cliPath(), out});
    cli.start();
    ASSERT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/第一.epub")));
}

// A convert stopped by SIGTERM or SIGINT while the converter works leaves neither its
// staging folder nor a .mobi behind.
TEST(ConvertCommandTest, InterruptedRunLeavesNothingBehind)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        TempFolder folder;
        const QString started = folder.filePath(QStringLiteral("started"));
        // Writes half a book, says it has begun, then takes its time.
        const QString converter = writeScript(
            folder.filePath(QStringLiteral("slow.sh")),
            "#!/bin/sh\nprintf BOOK > \"${2%.epub}.mobi\"\necho $$ > \"" + QFile::encodeName(started) + "\"\nexec sleep 30\n");
        ScopedSettings settings(QStringLiteral("[system]\nconverter=%1\n").arg(converter).toUtf8());
        const QString book = folder.write(QStringLiteral("book.txt"), novel());
        const QString out = folder.filePath(QStringLiteral("out"));
        QProcess cli;
        cli.start(cliPath(), {QStringLiteral("convert"), book, QStringLiteral("--output-dir"), out});
        ASSERT_TRUE(cli.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo(started).size() && waited.elapsed() < 60000)
            QThread::msleep(20);
        ASSERT_GT(QFileInfo(started).size(), 0) << "the converter never started";
        ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(30000));

        QFile pidFile(started);
        if (pidFile.open(QIODevice::ReadOnly))
            ::kill(pid_t(pidFile.readAll().trimmed().toLongLong()), SIGKILL);
        EXPECT_EQ(cli.exitCode(), 128 + signal);
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

} // namespace
