/*
 * Runs the command-line converter on a generated two-volume novel and checks how the split options
 * cut it into several EPUB books. novel() builds the text and runCli runs the program. The book
 * paths printed on standard output name the parts, and tocChapters reads each part's toc.ncx;
 * joined in printed order, those titles must equal allChapters(). ScopedSettings supplies the
 * settings text for each case, so splitting asked for in the settings, and its override by
 * --no-split, are covered too. A second test passes unusable split options and expects a refusal
 * that leaves no book behind.
 */
#include "BookFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Two volumes of 12 and 13 chapters.
QByteArray novel()
{
    // The title and author lines come before the first volume heading.
    QString text = QStringLiteral("《长书》\n作者：某某\n");
    // The chapter count runs on across volumes: volume 1 gets 11+1 = 12 chapters (1–12) and volume
    // 2 gets 11+2 = 13 (13–25), 25 in all, as allChapters() expects.
    int chapter = 0;
    for (int volume = 1; volume <= 2; ++volume) {
        text += QStringLiteral("第%1卷 卷%1\n").arg(volume);
        for (int c = 0; c < 11 + volume; ++c) {
            text += QStringLiteral("第%1章 标题%1\n").arg(++chapter);
            for (int line = 0; line < 6; ++line)
                text += QStringLiteral("　　他说的第%1句话。\n").arg(line);
        }
    }
    return text.toUtf8();
}

// The chapter titles of a book's table of contents, in order.
QStringList tocChapters(const QString &epub)
{
    QStringList titles;
    // Only toc.ncx entries add titles, so chapter names come from the navigation file alone and
    // not from the chapter pages.
    for (const ZipEntry &entry : readZip(epub)) {
        if (!entry.name.endsWith(QLatin1String("toc.ncx")))
            continue;
        // Only labels beginning 第N章 are captured, which leaves volume entries and any other
        // navigation labels out of the list.
        static const QRegularExpression label(QStringLiteral("<text>(第\\d+章[^<]*)</text>"));
        for (const QRegularExpressionMatch &match : label.globalMatch(QString::fromUtf8(entry.data)))
            titles.append(match.captured(1));
    }
    return titles;
}

// Expected titles 第1章 标题1 … 第25章 标题25, in the same form novel() writes its headings.
QStringList allChapters()
{
    QStringList titles;
    for (int chapter = 1; chapter <= 25; ++chapter)
        titles.append(QStringLiteral("第%1章 标题%1").arg(chapter));
    return titles;
}

TEST(SplitBooksTest, PartsHoldEveryChapterOnceInOrderUnderTitlesOfTheirOwn)
{
    // Each case pairs command options and settings text (empty for the defaults) with the book
    // file names expected, in printed order.
    const struct {
        const char *name;
        QStringList options;
        QByteArray settings;
        QStringList books;
    } cases[] = {
        {"every 10 chapters",
         {QStringLiteral("--split-every"), QStringLiteral("10")},
         QByteArray(),
         {QStringLiteral("长书 (1-10).epub"), QStringLiteral("长书 (11-20).epub"),
          QStringLiteral("长书 (21-25).epub")}},
        {"one per volume",
         {QStringLiteral("--split-volumes")},
         QByteArray(),
         {QStringLiteral("长书 · 第1卷 卷1.epub"), QStringLiteral("长书 · 第2卷 卷2.epub")}},
        {"from the settings",
         {},
         "[system]\nsplit=20\n",
         {QStringLiteral("长书 (1-20).epub"), QStringLiteral("长书 (21-25).epub")}},
        {"--no-split over the settings",
         {QStringLiteral("--no-split")},
         "[system]\nsplit=volumes\n",
         {QStringLiteral("长书.epub")}},
    };
    // A fresh settings scope and folder per case keep one case's books and settings from reaching
    // the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSettings settings(c.settings);
        TempFolder folder;
        const QString text = folder.write(QStringLiteral("长书.txt"), novel());
        const QString out = folder.filePath(QStringLiteral("books"));
        // The fixed options are shared by every case, so only the split options or settings differ
        // between cases.
        const ProcessResult result = runCli(QStringList{QStringLiteral("convert"), text, QStringLiteral("--epub-only"),
                                                        QStringLiteral("--no-ads"), QStringLiteral("--output-dir"), out}
                                            + c.options);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        QStringList books;
        // Each non-empty output line is one written book's path; only its file name is compared.
        for (const QString &line : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            books.append(QFileInfo(line).fileName());
        EXPECT_EQ(books, c.books);
        QStringList chapters;
        // Because the titles are joined in printed order, equality with allChapters() proves each
        // chapter appears exactly once, in order, across all parts.
        for (const QString &book : std::as_const(books))
            chapters += tocChapters(QDir(out).filePath(book));
        EXPECT_EQ(chapters, allChapters());
        // Epubcheck runs only in the three-part case, where each part is checked on its own.
        if (c.books.size() == 3) {
            for (const QString &book : std::as_const(books)) {
                const EpubcheckResult check = runEpubcheck(QDir(out).filePath(book));
                EXPECT_TRUE(check.valid) << book.toStdString() << check.output.toStdString();
            }
        }
    }
}

TEST(SplitBooksTest, UnusableSplitOptionsAreRefused)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString text = folder.write(QStringLiteral("长书.txt"), novel());
    // A zero count, a count that is not a number, and two split modes given together.
    for (const QStringList &options :
         {QStringList{QStringLiteral("--split-every"), QStringLiteral("0")},
          QStringList{QStringLiteral("--split-every"), QStringLiteral("x")},
          QStringList{QStringLiteral("--split-every"), QStringLiteral("5"), QStringLiteral("--split-volumes")}}) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("convert"), text} + options);
        // Each refusal is a usage error with exit code 1, and its message names a --split option.
        EXPECT_EQ(result.exitCode, 1) << options.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("--split"))) << result.err.toStdString();
    }
    // The folder holds only the source text afterwards, so a refused option produced no book.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("长书.txt")});
}

} // namespace
