// Rejoining hard-wrapped text on the corpus: a classical novel broken into lines of one width
// gets its paragraphs and chapters back, and the novels as they come are left alone.

#include "CorpusNovel.h"
#include "TestSupport.h"

#include "analysis/AnalyseJuanZhang.h"
#include "analysis/HardWrappedText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr KillZhangLimits defaultLimits{10, 5};

// The text without blank lines or indents, every paragraph broken every width characters.
TextLines hardWrapped(const QStringList &paragraphs, qsizetype width)
{
    TextLines lines;
    for (const QString &paragraph : paragraphs) {
        for (qsizetype at = 0; at < paragraph.size(); at += width)
            lines.append(QStringView(paragraph).mid(at, width));
    }
    return lines;
}

// The non-empty lines without blanks: a blank that a break put at a line's start would read
// as an indent, which no continuation line has.
QStringList paragraphsOf(const TextLines &lines)
{
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{3000}]"));
    QStringList paragraphs;
    for (const QStringView line : lines) {
        if (QString text = line.toString().remove(blanks); !text.isEmpty())
            paragraphs.append(text);
    }
    return paragraphs;
}

QStringList chapterTitles(const Book &book)
{
    QStringList titles;
    for (const Volume &volume : book) {
        for (const Chapter &chapter : volume.list)
            titles.append(chapter.item);
    }
    return titles;
}

} // namespace

TEST(CorpusReflow, HardWrappedXiyoujiGetsItsParagraphsAndChaptersBack)
{
    std::optional<Workspace> workspace = loadCorpusNovel(QStringLiteral("xiyouji.txt"));
    if (!workspace)
        GTEST_SKIP() << corpusMissing(QStringLiteral("xiyouji.txt"));
    NullStatusView silent;
    const QStringList paragraphs = paragraphsOf(workspace->TxtLines);
    workspace->TxtLines = paragraphs;
    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    const QStringList chapters = chapterTitles(workspace->BookJson);

    constexpr qsizetype width = 35;
    workspace->TxtLines = hardWrapped(paragraphs, width);
    EXPECT_GT(rejoinHardWrappedLines(*workspace), 0);
    const QStringList rejoined = workspace->TxtLines.toStringList();

    // Each rejoined line is one paragraph or a run of them: a paragraph that ends a sentence
    // exactly at the line's end cannot be told from one that goes on, and runs into the next.
    qsizetype next = 0;
    qsizetype runOn = 0;
    for (const QString &expected : rejoined) {
        QString joined;
        while (next < paragraphs.size() && joined.size() < expected.size()) {
            if (!joined.isEmpty()) {
                EXPECT_EQ(paragraphs[next - 1].size() % width, 0) << paragraphs[next - 1].toStdString();
                ++runOn;
            }
            joined += paragraphs[next++];
        }
        ASSERT_EQ(joined, expected) << "paragraph " << next;
    }
    EXPECT_EQ(next, paragraphs.size());
    EXPECT_LT(runOn * 100, paragraphs.size() * 3) << runOn << " of " << paragraphs.size();

    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    EXPECT_EQ(chapterTitles(workspace->BookJson), chapters);
}

TEST(CorpusReflow, NovelsOfOneParagraphALineAreLeftAlone)
{
    for (const char *file : {"aq-zhengzhuan.txt", "hongloumeng.txt", "jingshi-tongyan.txt", "liaozhai-juan1-3.txt",
                             "rulin-waishi.txt", "sanguo-yanyi.txt", "xiyouji.txt"}) {
        std::optional<Workspace> workspace = loadCorpusNovel(QString::fromLatin1(file));
        if (!workspace)
            continue;
        const TextLines before = workspace->TxtLines;
        EXPECT_EQ(rejoinHardWrappedLines(*workspace), 0) << file;
        EXPECT_EQ(workspace->TxtLines, before) << file;
    }
}

// The corpus's traditional 西遊記 comes hard-wrapped: 105 bytes a line, indents on some
// paragraphs and on verse.
TEST(CorpusReflow, TheHardWrappedTraditionalXiyoujiIsRejoinedAroundItsVerseAndHeadings)
{
    std::optional<Workspace> workspace = loadCorpusNovel(QStringLiteral("xiyouji-trad.txt"));
    if (!workspace)
        GTEST_SKIP() << corpusMissing(QStringLiteral("xiyouji-trad.txt"));
    NullStatusView silent;
    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    const QStringList chapters = chapterTitles(workspace->BookJson);
    const QStringList opening = workspace->TxtLines.toStringList().mid(0, 6); // the heading and a poem
    const qsizetype before = workspace->TxtLines.size();

    const qsizetype fewer = rejoinHardWrappedLines(*workspace);
    EXPECT_GT(fewer * 10, before * 7) << fewer << " of " << before;
    EXPECT_EQ(workspace->TxtLines.toStringList().mid(0, 6), opening);
    // The prose after the poem runs on across the breaks.
    const QStringView prose = workspace->TxtLines[6];
    EXPECT_TRUE(prose.startsWith(u"蓋聞天地之數") && prose.contains(u"故曰，地闢於丑。")) << prose.toString().toStdString();
    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    EXPECT_EQ(chapterTitles(workspace->BookJson), chapters);
}
