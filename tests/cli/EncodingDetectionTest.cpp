#include "TestSupport.h"
#include "core/WorkspaceText.h"
#include "jobs/ImportJob.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The titles toc prints, without their line numbers (an added line moves those).
QStringList tocTitles(const QString &path)
{
    const ProcessResult result = runCli({QStringLiteral("toc"), path});
    EXPECT_EQ(result.exitCode, 0) << path.toStdString() << ": " << result.err.toStdString();
    QString titles = result.out;
    return titles.remove(QRegularExpression(QStringLiteral("\t\\d+"))).split(QLatin1Char('\n'));
}

QString infoEncoding(const QString &path)
{
    const ProcessResult result = runCli({QStringLiteral("info"), path});
    EXPECT_EQ(result.exitCode, 0) << path.toStdString() << ": " << result.err.toStdString();
    // A text with broken bytes is read with a warning naming their lines; nothing else is said.
    EXPECT_TRUE(result.err.isEmpty() || result.err.startsWith(QStringLiteral("警告："))) << result.err.toStdString();
    return result.out.section(QLatin1Char('\n'), 0, 0);
}

struct Fixture {
    const char *file;
    const char *original;
    const char *encoding;
    // A line only this encoding's own characters can carry through; empty: none.
    const char *ownLine;
};

TEST(EncodingDetectionTest, EveryFixtureGivesTheHeadingsOfItsOriginal)
{
    ScopedSettings settings;
    const Fixture fixtures[]{
        {"big5.txt", "trad-utf8.txt", "BIG5", ""},
        {"big5-hkscs.txt", "trad-utf8.txt", "BIG5-HKSCS", "佢哋講嘅嘢，冇人知，咁就算啦。"},
        {"gb18030.txt", "simp-utf8.txt", "GB18030", "𠀀𠀁𪚥，䶮也，𫟷。"},
        {"gbk.txt", "simp-utf8.txt", "GB18030", ""},
        {"utf16le.txt", "simp-utf8.txt", "Unicode", ""},
        {"utf16be.txt", "trad-utf8.txt", "BigEndianUnicode", ""},
        {"utf8-broken.txt", "simp-utf8.txt", "UTF8", ""},
        {"simp-utf8.txt", "simp-utf8.txt", "UTF8", ""},
    };
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.file);
        const QString path = testDataPath(QString::fromUtf8(fixture.file));
        EXPECT_EQ(infoEncoding(path), QStringLiteral("encoding: ") + QString::fromUtf8(fixture.encoding));
        const QStringList titles = tocTitles(path);
        EXPECT_GE(titles.size(), 5);
        EXPECT_EQ(titles, tocTitles(testDataPath(QString::fromUtf8(fixture.original))));

        Workspace workspace;
        workspace.Parm.BookPram.BookPath = path;
        LoadTxt(workspace, LoadMode::Auto);
        if (*fixture.ownLine) {
            EXPECT_TRUE(workspace.TxtLines.toStringList().contains(QString::fromUtf8(fixture.ownLine)));
        }
    }
}

TEST(EncodingDetectionTest, BrokenUtf8BytesBecomeReplacementCharacters)
{
    ScopedSettings settings;
    Workspace broken;
    broken.Parm.BookPram.BookPath = testDataPath(QStringLiteral("utf8-broken.txt"));
    Workspace original;
    original.Parm.BookPram.BookPath = testDataPath(QStringLiteral("simp-utf8.txt"));
    ASSERT_EQ(LoadTxt(broken, LoadMode::Auto), LoadMode::UTF8);
    LoadTxt(original, LoadMode::Auto);
    ASSERT_EQ(broken.TxtLines.size(), original.TxtLines.size());
    qsizetype changed = 0;
    for (qsizetype i = 0; i < broken.TxtLines.size(); ++i) {
        if (broken.TxtLines[i] != original.TxtLines[i]) {
            ++changed;
            EXPECT_TRUE(broken.TxtLines[i].contains(QChar::ReplacementCharacter)) << i;
        }
    }
    EXPECT_EQ(changed, 2);
}

} // namespace

namespace {

// Half a book in UTF-8, the other half in GBK, as pasted together from two downloads.
TEST(EncodingDetectionTest, TextInTwoEncodingsIsReadWithAWarningNamingWhereItBreaks)
{
    ScopedSettings settings;
    TempFolder folder;
    QFile simplified(testDataPath(QStringLiteral("simp-utf8.txt")));
    QFile gbk(testDataPath(QStringLiteral("gbk.txt")));
    ASSERT_TRUE(simplified.open(QIODevice::ReadOnly) && gbk.open(QIODevice::ReadOnly));
    const QByteArray utf8Half = simplified.readAll().repeated(40); // beyond the detection prefix
    const qsizetype firstGbkLine = utf8Half.count('\n') + 1;
    const QByteArray gbkHalf = gbk.readAll().repeated(40);
    const QString path = folder.write(QStringLiteral("mixed.txt"), utf8Half + gbkHalf);
    // The GBK lines are read in GBK, and named.
    const QString warning = QStringLiteral("警告：第 %1-%2 行用的是另一种编码，已按 GB18030 读取")
                                .arg(firstGbkLine)
                                .arg(firstGbkLine + gbkHalf.count('\n') - 1);

    const ProcessResult toc = runCli({QStringLiteral("toc"), path});
    EXPECT_EQ(toc.exitCode, 0) << toc.err.toStdString();
    EXPECT_TRUE(toc.err.contains(warning)) << toc.err.toStdString();

    // The desktop's import says it in its final message.
    Workspace workspace;
    workspace.settings = settings.file();
    workspace.Parm.BookPram.BookPath = path;
    RecordingStatusView view;
    DirectPipelineHost host(view);
    const LoadOutcome outcome = runLoadPipeline(workspace, LoadRequest{}, host);
    EXPECT_TRUE(outcome.parsed);
    EXPECT_TRUE(outcome.message.text.startsWith(warning)) << outcome.message.text.toStdString();

    // A clean text is read without a word; one with two broken bytes names their lines.
    EXPECT_FALSE(runCli({QStringLiteral("toc"), testDataPath(QStringLiteral("simp-utf8.txt"))})
                     .err.contains(QStringLiteral("警告")));
    EXPECT_TRUE(runCli({QStringLiteral("toc"), testDataPath(QStringLiteral("utf8-broken.txt"))})
                    .err.contains(QStringLiteral("行无法按所用编码解码")));
}

} // namespace
