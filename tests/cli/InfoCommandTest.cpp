/*
 * Runs the info command of the command-line program as a child process on texts written into a
 * temporary folder, and checks what it prints and the exit code it returns. Each test first opens
 * ScopedSettings and a TempFolder, then compares stdout, stderr and the exit code returned by
 * runCli. One test starts the program itself through QProcess so that it can cap the program's
 * memory. The cases cover plain and JSON output, failing inputs, NUL bytes and running out of
 * memory.
 */
#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

TEST(InfoCommandTest, ReportsEncodingLinesAndSize)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), QStringLiteral("第一章\n的\n").toUtf8());
    const ProcessResult text = runCli({QStringLiteral("info"), path});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    // Three characters of three UTF-8 bytes each, a newline, one more three-byte character and a
    // newline give 9 + 1 + 3 + 1 = 14 bytes, and the two newlines make two lines.
    EXPECT_EQ(text.out, QStringLiteral("encoding: UTF8\nlines: 2\nsize: 14 bytes\n"));

    // The JSON form is checked for encoding and lines only; its size is not compared.
    const ProcessResult json = runCli({QStringLiteral("info"), path, QStringLiteral("--json")});
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object[QLatin1String("encoding")].toString(), QStringLiteral("UTF8"));
    EXPECT_EQ(object[QLatin1String("lines")].toInt(), 2);
}

TEST(InfoCommandTest, ExitStatusTellsWhatWentWrong)
{
    ScopedSettings settings;
    TempFolder folder;
    // Latin-1, which is no UTF-8 and holds no Chinese: no encoding is recognised.
    const QString latin1 = folder.write(QStringLiteral("latin1.txt"), "caf\xe9s words\nmore\n");
    // The bytes of an executable give a file that is not text, which the JSON case below reports
    // as NotText.
    QFile program(QStringLiteral("/bin/ls"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QString binary = folder.write(QStringLiteral("x.txt"), program.readAll());
    const QString empty = folder.write(QStringLiteral("empty.txt"), QByteArray());
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
    };
    // Exit code 2 marks only a text whose encoding was not recognised; every other failure here
    // exits with 1. The Latin-1 text is 17 bytes: "caf", the byte 0xE9, "s words" and a newline
    // make 12, and "more" with its newline makes 5. It counts 0 lines unless an encoding is
    // forced, as --encoding=ansi does, which reads it as GB18030 with its 2 lines. The paths fail
    // as a missing file, a name below a regular file and a folder. The encodings fail as unknown
    // names, and the last case gives no file at all.
    const Case cases[] = {
        {{QStringLiteral("info"), latin1}, 2, QStringLiteral("encoding: 错误编码\nlines: 0\nsize: 17 bytes\n")},
        {{QStringLiteral("info"), latin1, QStringLiteral("--encoding=ansi")},
         0,
         QStringLiteral("encoding: GB18030\nlines: 2\nsize: 17 bytes\n")},
        {{QStringLiteral("info"), latin1, QStringLiteral("--json")},
         2,
         QStringLiteral("{\"encoding\":\"None\",\"lines\":0}\n")},
        {{QStringLiteral("info"), binary, QStringLiteral("--json")},
         1,
         QStringLiteral("{\"encoding\":\"NotText\",\"lines\":0}\n")},
        {{QStringLiteral("info"), empty, QStringLiteral("--json")},
         1,
         QStringLiteral("{\"encoding\":\"Empty\",\"lines\":0}\n")},
        {{QStringLiteral("info"), folder.filePath(QStringLiteral("missing.txt"))}, 1, QString()},
        {{QStringLiteral("info"), latin1 + QStringLiteral("/x")}, 1, QString()},
        {{QStringLiteral("info"), folder.path()}, 1, QString()},
        {{QStringLiteral("info"), latin1, QStringLiteral("--encoding"), QStringLiteral("ebcdic")}, 1, QString()},
        // A name iconv would see as question marks is no code page either.
        {{QStringLiteral("info"), latin1, QStringLiteral("--encoding"), QStringLiteral("自动")}, 1, QString()},
        {{QStringLiteral("info")}, 1, QString()},
    };
    // Each failure must also leave a message on stderr; the joined arguments name the failing
    // case.
    for (const Case &c : cases) {
        const ProcessResult result = runCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(result.out, c.out) << c.arguments.join(QLatin1Char(' ')).toStdString();
        if (c.exitCode != 0) {
            EXPECT_FALSE(result.err.isEmpty());
        }
    }
}

TEST(InfoCommandTest, NulBytesKeepTheirLinesInTheCount)
{
    ScopedSettings settings;
    TempFolder folder;
    // The NUL byte sits between 的 and 话 on the second line. A count of 3 therefore shows that the
    // NUL neither ends the text nor starts a line.
    const QString path = folder.write(QStringLiteral("nul.txt"),
                                      QStringLiteral("第一章\n的").toUtf8() + QByteArray(1, '\0')
                                          + QStringLiteral("话\n后来\n").toUtf8());
    const ProcessResult result = runCli({QStringLiteral("info"), path, QStringLiteral("--json")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(result.out.toUtf8()).object()[QLatin1String("lines")].toInt(), 3);
}

// With its address space held to 512 MiB the program cannot hold the 48 million lines of this
// text: it must say so and fail, not abort.
TEST(InfoCommandTest, RunningOutOfMemoryIsReportedNotACrash)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#endif
    ScopedSettings settings;
    TempFolder folder;
    // 48 << 20 copies of the two bytes "a\n" make a 96 MiB file with one line per copy.
    const QString path = folder.write(QStringLiteral("huge.txt"), QByteArray("a\n").repeated(48 << 20));
    QProcess cli;
    // The modifier runs in the child between fork and exec, so the limit of 1 << 29 bytes, set as
    // both soft and hard limit, binds only the program under test.
    cli.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 29, rlim_t(1) << 29};
        setrlimit(RLIMIT_AS, &limit);
    });
    // Forcing UTF-8 leaves only the reading of the lines to fail; the test allows the program two
    // minutes.
    cli.start(cliPath(), {QStringLiteral("info"), path, QStringLiteral("--encoding=utf8")});
    ASSERT_TRUE(cli.waitForFinished(120000));
    // A normal exit with code 1 and exactly this message shows that the allocation failure was
    // handled, since an abort or crash would not end in NormalExit.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()), QStringLiteral("文本太大\n"));
}

} // namespace
