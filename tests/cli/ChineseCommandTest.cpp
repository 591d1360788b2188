/*
 * Runs the tool's convert, toc and clean commands on short traditional and simplified fixtures. It
 * checks that --chinese with t2s, s2t or none turns what is written into the script asked for, and
 * that the chineseConversion key of the settings does so when the option is absent. Each test
 * writes a fixture into a fresh folder under isolated settings and runs the tool as a separate
 * process through runCli, reading its stdout, stderr and exit code. EPUB results are opened with
 * readZip. Chapter detection is checked to run on the text as read, before any conversion.
 */
#include "BookFiles.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads a test data file as UTF-8. An unreadable file gives an empty string, so the test then
// fails on its content checks rather than here.
QString fixtureText(const QString &name)
{
    QFile file(testDataPath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Matches by suffix, not by whole name, so ".opf" finds the package document wherever it sits in
// the archive. The first match wins, and no match gives an empty string.
QString entryText(const QList<ZipEntry> &entries, const QString &name)
{
    for (const ZipEntry &entry : entries) {
        if (entry.name.endsWith(name))
            return QString::fromUtf8(entry.data);
    }
    return QString();
}

// The book's title, author, contents and text come out simplified together, while the
// chapters found are those of the traditional text as read.
TEST(ChineseCommandTest, ConvertWritesTheWholeBookInTheScriptAskedFor)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("xiyou.txt"),
                                      fixtureText(QStringLiteral("trad-utf8.txt")).toUtf8());
    const ProcessResult result = runCli({QStringLiteral("convert"), path, QStringLiteral("--epub-only"),
                                         QStringLiteral("--chinese"), QStringLiteral("t2s"), QStringLiteral("--title"),
                                         QStringLiteral("西遊記"), QStringLiteral("--author"),
                                         QStringLiteral("吳承恩")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The file name is made from the converted title, and with --epub-only the EPUB path is all
    // that stdout prints.
    const QString epub = folder.filePath(QStringLiteral("西游记.epub"));
    ASSERT_EQ(result.out, epub + QLatin1Char('\n'));
    const QList<ZipEntry> entries = readZip(epub);
    const QString opf = entryText(entries, QStringLiteral(".opf"));
    EXPECT_TRUE(opf.contains(QStringLiteral(">西游记</dc:title>"))) << opf.toStdString();
    EXPECT_TRUE(opf.contains(QStringLiteral(">吴承恩</dc:creator>"))) << opf.toStdString();
    const QString ncx = entryText(entries, QStringLiteral("toc.ncx"));
    EXPECT_TRUE(ncx.contains(QStringLiteral("灵根育孕源流出"))) << ncx.toStdString();
    EXPECT_TRUE(ncx.contains(QStringLiteral("官封弼马心何足"))) << ncx.toStdString();
    // No traditional form may survive in the contents.
    EXPECT_FALSE(ncx.contains(QStringLiteral("靈根"))) << ncx.toStdString();
    // All chapter pages are joined so one search covers the whole text.
    QString pages;
    for (const ZipEntry &entry : entries) {
        if (entry.name.endsWith(QLatin1String(".html")))
            pages += QString::fromUtf8(entry.data);
    }
    EXPECT_TRUE(pages.contains(QStringLiteral("诗曰"))) << pages.left(2000).toStdString();
    EXPECT_FALSE(pages.contains(QStringLiteral("詩曰")));
    EXPECT_FALSE(pages.contains(QStringLiteral("靈根")));

    // The analysis ran on the text as read: as many chapters as without the conversion.
    const ProcessResult plain = runCli({QStringLiteral("toc"), path});
    EXPECT_TRUE(plain.out.contains(QStringLiteral("4 chapters"))) << plain.out.toStdString();
    // Equal line counts mean the same chapters were found; only their titles change script.
    const ProcessResult converted = runCli({QStringLiteral("toc"), path, QStringLiteral("--chinese=t2s")});
    EXPECT_EQ(converted.out.count(QLatin1Char('\n')), plain.out.count(QLatin1Char('\n')));
    EXPECT_TRUE(converted.out.contains(QStringLiteral("悟彻菩提真妙理"))) << converted.out.toStdString();
}

TEST(ChineseCommandTest, TocAndCleanFollowTheOptionOrTheSettings)
{
    // The settings ask for s2t, so the plain toc and clean below convert the simplified fixture to
    // traditional.
    ScopedSettings settings("[system]\nchineseConversion=s2t\n");
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("xiyou.txt"),
                                      fixtureText(QStringLiteral("simp-utf8.txt")).toUtf8());

    const ProcessResult toc = runCli({QStringLiteral("toc"), path});
    EXPECT_EQ(toc.exitCode, 0) << toc.err.toStdString();
    EXPECT_TRUE(toc.out.contains(QStringLiteral("悟徹菩提真妙理"))) << toc.out.toStdString();

    const ProcessResult clean = runCli({QStringLiteral("clean"), path, QStringLiteral("--no-online")});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.out.startsWith(QStringLiteral("第一回　靈根育孕源流出"))) << clean.out.left(100).toStdString();

    // none on the command line overrides the settings and leaves the text as written.
    const ProcessResult none = runCli({QStringLiteral("clean"), path, QStringLiteral("--no-online"),
                                       QStringLiteral("--chinese"), QStringLiteral("none")});
    EXPECT_TRUE(none.out.startsWith(QStringLiteral("第一回　灵根育孕源流出"))) << none.out.left(100).toStdString();

    // An unknown direction is a usage error: the tool exits 1 and its message names the value.
    const ProcessResult unknown = runCli({QStringLiteral("toc"), path, QStringLiteral("--chinese=t2x")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("t2x"))) << unknown.err.toStdString();
}

} // namespace
