// Rule suggestions: outlines scored, the best settings found for texts the rules in force
// miss, and 警世通言's 40 卷 as chapters.

#include "BookOutline.h"
#include "CorpusNovel.h"
#include "TestSupport.h"

#include "analysis/AnalyseJuanZhang.h"
#include "analysis/RuleSuggestions.h"

#include <gtest/gtest.h>

namespace {

// Pruning limits used by every analysis and suggestion in these tests.
constexpr KillZhangLimits defaultLimits{10, 5};

// A heading followed by body lines.
QStringList section(const QString &heading, int bodyLines)
{
    QStringList lines{heading};
    for (int i = 0; i < bodyLines; ++i)
        lines.append(QStringLiteral("正文的一行%1").arg(i));
    return lines;
}

QStringList headedText(const QString &word, int count)
{
    const QStringList numbers = QStringLiteral("一 二 三 四 五 六 七 八 九 十 十一 十二").split(QLatin1Char(' '));
    QStringList lines{QStringLiteral("书名")};
    for (int i = 0; i < count; ++i)
        lines += section(QStringLiteral("第%1%2 标题").arg(numbers[i], word), 6);
    return lines;
}

TEST(RuleSuggestions, OutlineFigures)
{
    QStringList lines = headedText(QStringLiteral("章"), 6);
    // lines[15] is section 2's heading (1 + 7·2) and lines[29] is section 4's (1 + 7·4), the third
    // and fifth chapters.
    lines[15] = QStringLiteral("第二章 又是标题"); // 第三章 → a repeat
    lines[29] = QStringLiteral("第九章 标题");     // 第五章 → a gap
    Workspace workspace = workspaceWithLines(lines);
    NullStatusView silent;
    AnalyseJuanZhang(workspace, silent, defaultLimits);
    const OutlineSummary outline = summariseOutline(workspace);
    EXPECT_EQ(outline.chapters, 7); // with 前言
    EXPECT_EQ(outline.volumes, 1);
    EXPECT_EQ(outline.numbered, 6);
    EXPECT_EQ(outline.repeats, 2); // 第二章 again, then 第四章 after 第九章
    EXPECT_EQ(outline.gaps, 2);    // 第二章 → 第四章, 第四章 → 第九章
    EXPECT_EQ(outline.firstChapter, QStringLiteral("前言 "));
    EXPECT_EQ(outline.lastChapter, QStringLiteral("第6章 标题"));
    // 43 lines in all: the 书名 line plus six seven-line sections, the largest chapter holding seven
    // of them.
    EXPECT_NEAR(outline.largestShare, 7.0 / 43, 1e-9);
}

TEST(RuleSuggestions, ScoresFavourManyChaptersInSequenceOfEvenLength)
{
    OutlineSummary good;
    good.volumes = 1;
    good.chapters = 120;
    good.numbered = 120;
    good.largestShare = 0.02;
    OutlineSummary gaps = good;
    gaps.gaps = 30;
    OutlineSummary lopsided = good;
    lopsided.largestShare = 0.8;
    OutlineSummary few = good;
    few.chapters = few.numbered = 3;
    few.largestShare = 0.34;
    OutlineSummary volumePerChapter = good;
    volumePerChapter.volumes = 120;
    // The good outline scores above 0.9, each flaw on its own scores lower, and an empty outline
    // scores zero.
    EXPECT_GT(scoreOutline(good), 0.9);
    for (const OutlineSummary &worse : {gaps, lopsided, few, volumePerChapter})
        EXPECT_LT(scoreOutline(worse), scoreOutline(good));
    EXPECT_EQ(scoreOutline(OutlineSummary()), 0);
}

TEST(RuleSuggestions, FindTheChapterWordTheRulesMiss)
{
    const struct {
        const char *word;
        const char *title;
    } cases[] = {{"卷", "第1卷 标题"}, {"话", "第1话 标题"}, {"集", "第1集 标题"}};
    // The 卷, 话 and 集 texts need a different chapter word. The best suggestion must set Zend to
    // exactly that word and find twelve chapters with no gap or repeat. At most three suggestions
    // come back in falling score order, and the workspace passed in stays unanalysed.
    for (const auto &c : cases) {
        const Workspace workspace = workspaceWithLines(headedText(QString::fromUtf8(c.word), 12));
        const QList<RuleSuggestion> suggestions = suggestRules(workspace, defaultLimits);
        ASSERT_FALSE(suggestions.isEmpty()) << c.word;
        const RuleSuggestion &best = suggestions.first();
        EXPECT_EQ(best.rules.zhang.Zend, QString::fromUtf8(c.word));
        EXPECT_EQ(best.outline.chapters, 12) << c.word;
        EXPECT_EQ(best.outline.numbered, 12) << c.word;
        EXPECT_EQ(best.outline.gaps + best.outline.repeats, 0) << c.word;
        EXPECT_EQ(best.outline.lastChapter, QStringLiteral("第12%1 标题").arg(QString::fromUtf8(c.word)));
        EXPECT_LE(suggestions.size(), 3);
        for (qsizetype i = 1; i < suggestions.size(); ++i)
            EXPECT_LE(suggestions[i].score, suggestions[i - 1].score) << c.word;
        EXPECT_TRUE(workspace.BookJson.isEmpty()) << "the workspace itself is not analysed";
    }
}

TEST(RuleSuggestions, RulesThatFitComeFirstAndTextWithoutHeadingsGetsNone)
{
    Workspace workspace = workspaceWithLines(headedText(QStringLiteral("章"), 12));
    // J50 is set to 4, so returning the workspace's own rules as the first suggestion shows those
    // exact rules came back, along with the given limits.
    workspace.Parm.TXTPram.juan.J50 = 4;
    const QList<RuleSuggestion> suggestions = suggestRules(workspace, defaultLimits);
    ASSERT_FALSE(suggestions.isEmpty());
    EXPECT_EQ(suggestions.first().rules, workspace.Parm.TXTPram);
    EXPECT_EQ(suggestions.first().prune, defaultLimits);

    // Thirty lines of body text with no heading give no suggestion.
    EXPECT_TRUE(suggestRules(workspaceWithLines(QStringList(30, QStringLiteral("只是正文"))), defaultLimits).isEmpty());
}

TEST(RuleSuggestions, JingshiTongyanGetsItsFortyJuanAsChapters)
{
    ScopedSettings settings;
    // The corpus file may be absent, and then the test is skipped rather than failed.
    std::optional<Workspace> workspace = loadCorpusNovel(QStringLiteral("jingshi-tongyan.txt"));
    if (!workspace)
        GTEST_SKIP() << corpusMissing(QStringLiteral("jingshi-tongyan.txt"));
    NullStatusView silent;
    // The default rules find no chapter; the text's own pattern splits it.
    const std::optional<LearnedHeading> learned = AnalyseJuanZhang(*workspace, silent, defaultLimits);
    ASSERT_TRUE(learned);
    EXPECT_EQ(learned->text(), QStringLiteral("第{一}卷"));
    // The learned pattern must hit all 40 卷 headings.
    EXPECT_EQ(learned->lines.size(), 40);

    const QList<RuleSuggestion> suggestions = suggestRules(*workspace, defaultLimits);
    ASSERT_FALSE(suggestions.isEmpty());
    // Analysing again with the best suggestion's rules and pruning limits must give the 卷 numbers
    // that numbersUpTo(40) lists.
    workspace->Parm.TXTPram = suggestions.first().rules;
    AnalyseJuanZhang(*workspace, silent, suggestions.first().prune);
    EXPECT_EQ(chapterNumbers(workspace->BookJson, QStringLiteral("卷")), numbersUpTo(40));
}

} // namespace
