/*
 * Builds a small two-volume novel in memory, converts it to EPUB with the command-line tool, and
 * checks that reading the EPUB back through toc and clean gives the same outline and the same
 * lines as the source text. The helpers turn the tool's output into lists that can be compared:
 * outline keeps toc titles with a fixed indent, nonEmptyLines trims and drops blank lines, and
 * onlyBook finds the single EPUB a conversion wrote. The last test builds a zip with a rights
 * entry and expects every command to refuse it and name DRM.
 */
#include "BookFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A title line, then two volumes of three chapters, each with ten body lines; chapter numbers run
// on across volumes, so volume 2 chapter 1 is (2-1)*3+1 = 4. The angle brackets and ampersand are
// characters that EPUB markup has to escape and restore.
QByteArray novel()
{
    QStringList lines{QStringLiteral("测试小说")};
    for (int volume = 1; volume <= 2; ++volume) {
        lines.append(QStringLiteral("第%1卷 卷名%1").arg(volume));
        for (int chapter = 1; chapter <= 3; ++chapter) {
            lines.append(QStringLiteral("第%1章 标题<%2>").arg((volume - 1) * 3 + chapter).arg(chapter));
            for (int line = 0; line < 10; ++line)
                lines.append(QStringLiteral("　　他说的第%1卷第%2章第%3句 & 话。").arg(volume).arg(chapter).arg(line));
        }
    }
    // The trailing newline makes the last body line a complete line.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// The outline toc prints, titles without the blanks at their ends.
QStringList outline(const QString &tocOutput)
{
    QStringList shown;
    for (const QString &line : tocOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString title = line.section(QLatin1Char('\t'), 0, 0);
        // Any title with two leading blanks is a nested entry; rebuilding it as exactly two blanks
        // plus the trimmed title lets outlines match whatever padding each source produced.
        shown.append(title.startsWith(QLatin1String("  ")) ? QStringLiteral("  ") + title.trimmed() : title.trimmed());
    }
    shown.removeLast(); // the counts, whose line numbers differ from the text's
    return shown;
}

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

// Gives an empty string when the folder holds zero or several EPUBs, so the callers' isEmpty
// checks catch both a failed conversion and an unexpected extra file.
QString onlyBook(const QString &folder)
{
    const QStringList books = QDir(folder).entryList({QStringLiteral("*.epub")});
    return books.size() == 1 ? QDir(folder).filePath(books.first()) : QString();
}

// The text is converted into folder a, then that EPUB is converted again into folder b, so the
// second book is made from EPUB input; both must show the text's outline.
TEST(EpubInput, ourOwnBookSurvivesTheRoundTrip)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString text = folder.write(QStringLiteral("书.txt"), novel());
    const QString epubOnly = QStringLiteral("--epub-only");
    ASSERT_EQ(runCli({QStringLiteral("convert"), text, epubOnly, QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("a"))})
                  .exitCode,
              0);
    const QString first = onlyBook(folder.filePath(QStringLiteral("a")));
    ASSERT_FALSE(first.isEmpty());
    const ProcessResult made = runCli({QStringLiteral("convert"), first, epubOnly, QStringLiteral("--output-dir"),
                                       folder.filePath(QStringLiteral("b"))});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString second = onlyBook(folder.filePath(QStringLiteral("b")));
    ASSERT_FALSE(second.isEmpty());

    const QStringList fromText = outline(runCli({QStringLiteral("toc"), text}).out);
    EXPECT_EQ(outline(runCli({QStringLiteral("toc"), first}).out), fromText);
    EXPECT_EQ(outline(runCli({QStringLiteral("toc"), second}).out), fromText);

    // The text: every line of the novel, in order, and nothing else but the headings.
    const QString cleanedFirst = runCli({QStringLiteral("clean"), first}).out;
    // The book made from an EPUB must clean to exactly the same text as the book made from the
    // plain text.
    EXPECT_EQ(runCli({QStringLiteral("clean"), second}).out, cleanedFirst);
    QStringList expected = nonEmptyLines(QString::fromUtf8(novel()));
    expected.removeFirst(); // the front matter's heading, which the book shows as 前言
    QStringList read = nonEmptyLines(cleanedFirst);
    // These headings are added by the book, not present in the source, so they are dropped before
    // comparing.
    read.removeAll(QStringLiteral("卷首"));
    read.removeAll(QStringLiteral("前言"));
    // Chapter numbers are written as digits already; the titles are the analysis's.
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^(第\\d+章 标题)<(\\d)>$")), QStringLiteral("\\1(\\2)"));
    // For example the source line "第1章 标题<1>" is expected back as "第1章 标题(1)", while body lines
    // must come back unchanged and in order.
    EXPECT_EQ(read, expected);
}

// The text that clean writes from an EPUB must split into the same outline as the EPUB, so it can
// be fed back in as input.
TEST(EpubInput, cleanWritesATextThatSplitsTheSameWay)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString text = folder.write(QStringLiteral("书.txt"), novel());
    ASSERT_EQ(runCli({QStringLiteral("convert"), text, QStringLiteral("--epub-only"), QStringLiteral("--output-dir"),
                      folder.path()})
                  .exitCode,
              0);
    const QString book = onlyBook(folder.path());
    const QString cleaned = folder.filePath(QStringLiteral("cleaned.txt"));
    ASSERT_EQ(runCli({QStringLiteral("clean"), book, QStringLiteral("--output"), cleaned}).exitCode, 0);
    EXPECT_EQ(outline(runCli({QStringLiteral("toc"), cleaned}).out), outline(runCli({QStringLiteral("toc"), book}).out));
}

TEST(EpubInput, hostileBooksAreRefusedWithTheirReason)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("locked.epub"));
    // An otherwise ordinary EPUB zip that also carries META-INF/rights.xml.
    ASSERT_TRUE(writeZip(path, epubEntries(QStringLiteral("a.opf"),
                                           {{QStringLiteral("META-INF/rights.xml"), false, "<rights/>"}})));
    // Each of toc, clean and convert must exit nonzero and give DRM as the reason on stderr.
    for (const QString &command : {QStringLiteral("toc"), QStringLiteral("clean"), QStringLiteral("convert")}) {
        const ProcessResult result = runCli({command, path});
        EXPECT_NE(result.exitCode, 0) << command.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("DRM"))) << result.err.toStdString();
    }
}

} // namespace
