/*
 * Joins a folder of three numbered texts into one EPUB with convert --join, then reads its table
 * of contents back with toc. The chapters must come in number order 1, 2, 10, not in the order the
 * files were written.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinCommand, joinsAFoldersTextsInNaturalOrder)
{
    ScopedSettings settings;
    TempFolder folder;
    for (const int number : {10, 2, 1})
        folder.write(QStringLiteral("in/第%1篇.txt").arg(number), QStringLiteral("他说的第%1篇。\n").arg(number).toUtf8());
    const ProcessResult made = runCli({QStringLiteral("convert"), QStringLiteral("--join"), folder.filePath(QStringLiteral("in")),
                                       QStringLiteral("--epub-only"), QStringLiteral("--title"), QStringLiteral("合集"),
                                       QStringLiteral("--output-dir"), folder.path()});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const ProcessResult toc = runCli({QStringLiteral("toc"), folder.filePath(QStringLiteral("合集.epub"))});
    // Each file gives one chapter named after the file plus one line of text, so the chapter
    // starts step by two: 1, 3, 5.
    EXPECT_EQ(toc.out.section(QLatin1Char('\n'), 0, 3),
              QStringLiteral("不分卷\t1\n  第1篇\t1\n  第2篇\t3\n  第10篇\t5"));
}

} // namespace
