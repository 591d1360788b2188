// The book look options on the command line: a real novel as EPUB and AZW3, vertical and with
// an installed font named by its file name, and the options' refusals.

#include "BookFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The installed font collection. The first test names it only by its file name and is skipped when
// it is absent; its size on disk bounds how large the embedded font may be.
const QString notoSerif = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc");

// Returns the data of the first entry whose name matches exactly, so only a root-level entry such
// as content.opf is found. An absent entry gives an empty array, which fails the content checks
// instead of crashing.
QByteArray entryData(const QList<ZipEntry> &entries, const QString &name)
{
    for (const ZipEntry &entry : entries) {
        if (entry.name == name)
            return entry.data;
    }
    return QByteArray();
}

} // namespace

// EPUB 2 is asked for together with vertical writing and AZW3, and the run must still succeed
// while warning about both conflicts.
TEST(BookLookOptionsTest, RealNovelAsVerticalEpub3WithAnInstalledFont)
{
    const QString novel = corpusPath(QStringLiteral("sanguo-yanyi.txt"));
    if (!QFileInfo::exists(novel) || !QFileInfo::exists(notoSerif))
        GTEST_SKIP() << "the corpus or fonts-noto-cjk is missing";
    ScopedSettings settings;
    TempFolder out;
    // The font is given by bare file name, not by path. --azw3 on its own adds AZW3 to the default
    // EPUB and MOBI, which is why a .mobi is expected too.
    const ProcessResult result = runCli({QStringLiteral("convert"), novel, QStringLiteral("--output-dir"), out.path(),
                                         QStringLiteral("--title"), QStringLiteral("三国演义"),
                                         QStringLiteral("--epub-version"), QStringLiteral("2"),
                                         QStringLiteral("--vertical"), QStringLiteral("--font"),
                                         QStringLiteral("NotoSerifCJK-Regular.ttc"), QStringLiteral("--azw3")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QLatin1String("Vertical writing needs EPUB 3"))) << result.err.toStdString();
    // The MOBI warning must appear exactly once, not once per format made.
    EXPECT_EQ(result.err.count(QLatin1String("The MOBI book has no vertical writing")), 1) << result.err.toStdString();
    const QString epub = out.filePath(QStringLiteral("三国演义.epub"));
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("三国演义.mobi"))));

    const EpubcheckResult check = runEpubcheck(epub);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
    // Being valid is not enough: epubcheck must also print no warning at all.
    EXPECT_FALSE(check.output.contains(QLatin1String("WARNING"))) << check.output.toStdString();
    const QList<ZipEntry> entries = readZip(epub);
    // Vertical writing shows in the package document as a right-to-left page progression.
    EXPECT_TRUE(entryData(entries, QStringLiteral("content.opf")).contains("page-progression-direction=\"rtl\""));
    const QByteArray font = entryData(entries, QStringLiteral("BookFont.otf"));
    EXPECT_GT(font.size(), 0);
    // The embedded font is cut down: it must be non-empty and under a fifth of the .ttc on disk.
    EXPECT_LT(font.size(), QFileInfo(notoSerif).size() / 5);

    // The AZW3 embeds the same cut-down font (the checker prints each resource with its size).
    QProcess kf8check;
    // KF8CHECK names a Python script run on the AZW3. The wait is capped at 60 s, and failure
    // messages keep only the last 2000 characters of its report.
    kf8check.start(QStringLiteral("python3"),
                   {QStringLiteral(KF8CHECK), out.filePath(QStringLiteral("三国演义.azw3"))});
    ASSERT_TRUE(kf8check.waitForFinished(60000));
    const QString report = QString::fromUtf8(kf8check.readAllStandardOutput());
    EXPECT_EQ(kf8check.exitCode(), 0) << report.right(2000).toStdString();
    // The report must list a resource of exactly the EPUB font's byte count with the 'OTTO' tag of
    // CFF-based OpenType, so both books carry the same cut-down font.
    EXPECT_TRUE(report.contains(QStringLiteral(",%1B,b'OTTO')").arg(font.size()))) << report.right(2000).toStdString();
}

// Each case adds bad options to a plain --epub-only convert. The run must exit 1 and name the
// problem, and the folder must still hold only its two files: the text and the fake font.
TEST(BookLookOptionsTest, UnusableValuesAreRefusedBeforeAnythingIsWritten)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString text = folder.write(QStringLiteral("书.txt"), "第1章 开始\n正文\n第2章 继续\n正文\n");
    // A .ttf name over plain text; the refusal must name this path.
    const QString notAFont = folder.write(QStringLiteral("坏.ttf"), "no font");
    // The last case pairs a real font with the face x, and its message only needs to name the
    // option.
    const struct {
        QStringList options;
        QString message;
    } cases[] = {
        {{QStringLiteral("--epub-version"), QStringLiteral("4")}, QStringLiteral("expected 2 or 3")},
        {{QStringLiteral("--vertical"), QStringLiteral("--horizontal")}, QStringLiteral("exclude each other")},
        {{QStringLiteral("--font"), notAFont}, notAFont},
        {{QStringLiteral("--font"), folder.filePath(QStringLiteral("none.ttf"))}, QStringLiteral("none.ttf")},
        {{QStringLiteral("--font"), notoSerif, QStringLiteral("--font-face"), QStringLiteral("x")},
         QStringLiteral("--font-face")},
    };
    for (const auto &[options, message] : cases) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("convert"), text, QStringLiteral("--epub-only")}
                                            + options);
        EXPECT_EQ(result.exitCode, 1) << options.join(u' ').toStdString() << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(message)) << result.err.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << options.join(u' ').toStdString();
    }
}
