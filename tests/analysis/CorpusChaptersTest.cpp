// Classical novels of the shared corpus with the default rules: every chapter with its own
// number, whatever form the headings write it in.

#include "BookOutline.h"
#include "CorpusNovel.h"
#include "TestSupport.h"

#include "analysis/AnalyseJuanZhang.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

constexpr KillZhangLimits defaultLimits{10, 5};
constexpr KillZhangLimits keepEveryChapter{10, 0};

// Distinct numbers in book order: a heading repeated on the next line counts once.
QList<int> withoutRepeats(const QList<int> &numbers)
{
    QList<int> result;
    for (int number : numbers) {
        if (result.isEmpty() || result.last() != number)
            result.append(number);
    }
    return result;
}

class CorpusChapters : public testing::Test {
    ScopedSettings m_settings;

protected:
    NullStatusView silent;
};

TEST_F(CorpusChapters, SanguoYanyiHasItsHundredTwentyChaptersInOrder)
{
    std::optional<Workspace> workspace = loadCorpusNovel(QStringLiteral("sanguo-yanyi.txt"));
    if (!workspace)
        GTEST_SKIP() << corpusMissing(QStringLiteral("sanguo-yanyi.txt"));
    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    // 第一百十回 … 第一百十九回 are 110 … 119, not 100.
    EXPECT_EQ(chapterNumbers(workspace->BookJson, QStringLiteral("回")), numbersUpTo(120));
}

TEST_F(CorpusChapters, HonglouMengHasItsHundredTwentyChaptersApartFromWhatTheLineLimitPrunes)
{
    std::optional<Workspace> workspace = loadCorpusNovel(QStringLiteral("hongloumeng.txt"));
    if (!workspace)
        GTEST_SKIP() << corpusMissing(QStringLiteral("hongloumeng.txt"));
    // 第一零零回 … 第一二零回 are 100 … 120, not 1.
    AnalyseJuanZhang(*workspace, silent, keepEveryChapter);
    EXPECT_EQ(withoutRepeats(chapterNumbers(workspace->BookJson, QStringLiteral("回"))), numbersUpTo(120));

    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    const QList<int> pruned = withoutRepeats(chapterNumbers(workspace->BookJson, QStringLiteral("回")));
    EXPECT_TRUE(std::is_sorted(pruned.cbegin(), pruned.cend()));
    EXPECT_GE(pruned.size(), 118);
    EXPECT_EQ(pruned.first(), 1);
    EXPECT_EQ(pruned.last(), 120);
}

TEST_F(CorpusChapters, TraditionalXiyoujiKeepsTheChaptersWhoseZeroIsACircle)
{
    std::optional<Workspace> workspace = loadCorpusNovel(QStringLiteral("xiyouji-trad.txt"));
    if (!workspace)
        GTEST_SKIP() << corpusMissing(QStringLiteral("xiyouji-trad.txt"));
    // 第一○回, 第二○回 … are no longer refused by the numeral check.
    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    EXPECT_EQ(chapterNumbers(workspace->BookJson, QStringLiteral("回")), numbersUpTo(100));
}

TEST_F(CorpusChapters, XiyoujiKeepsItsLastChapterWhoseHeadingRunsOnIntoTheText)
{
    std::optional<Workspace> workspace = loadCorpusNovel(QStringLiteral("xiyouji.txt"));
    if (!workspace)
        GTEST_SKIP() << corpusMissing(QStringLiteral("xiyouji.txt"));
    AnalyseJuanZhang(*workspace, silent, defaultLimits);
    EXPECT_EQ(chapterNumbers(workspace->BookJson, QStringLiteral("回")), numbersUpTo(100));
    EXPECT_EQ(workspace->BookJson.last().list.last().item, QStringLiteral("第100回 径回东土　五圣成真"));
}

} // namespace
