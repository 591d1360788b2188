/*
 * Checks suggestAdRules, which looks for text injected across a book's lines and offers each find
 * as an AdSuggestion with an example, a count, a line index and a rule. A generated story gives
 * varied prose with its own refrains, and banners are planted into it. Each offered rule is
 * compiled with compileAdRules and run through CleanLine to prove it removes every planted variant
 * and nothing of the story.
 */
#include "adfilter/AdSuggestions.h"
#include "adfilter/AdCleaner.h"

#include <gtest/gtest.h>

namespace {

// Story sentences that never repeat, two paragraphs a chapter, with the refrains stories have:
// short answers, and a banner word said twice.
QStringList story(qsizetype chapters)
{
    const QStringList who{QStringLiteral("林远"), QStringLiteral("苏晴"), QStringLiteral("老周"),
                          QStringLiteral("阿青"), QStringLiteral("掌柜"), QStringLiteral("少年"),
                          QStringLiteral("道士")};
    const QStringList did{QStringLiteral("推开了门"), QStringLiteral("望着远山"), QStringLiteral("低声笑了"),
                          QStringLiteral("收起长剑"), QStringLiteral("走进雨里"), QStringLiteral("点亮油灯"),
                          QStringLiteral("翻过院墙"), QStringLiteral("端起茶碗"), QStringLiteral("叹了口气")};
    const QStringList where{QStringLiteral("在城门口"), QStringLiteral("在山道上"), QStringLiteral("在客栈里"),
                            QStringLiteral("在河边"), QStringLiteral("在书房中")};
    QStringList lines;
    qsizetype n = 0;
    const auto sentence = [&] {
        const qsizetype i = n++;
        // The index works like a mixed-radix counter: the speaker changes every sentence, the
        // place every 7 and the action every 35, so the first 315 sentences (7 × 5 × 9) are all
        // different.
        return who[i % who.size()] + where[(i / who.size()) % where.size()]
            + did[(i / (who.size() * where.size())) % did.size()] + QStringLiteral("。");
    };
    // Each chapter takes three lines: its heading at 3c and paragraphs at 3c+1 and 3c+2, the first
    // paragraph holding the short answer refrain.
    for (qsizetype c = 0; c < chapters; ++c) {
        lines.append(QStringLiteral("第%1章").arg(c + 1));
        lines.append(QStringLiteral("　　") + sentence() + QStringLiteral("“是。”") + sentence());
        lines.append(QStringLiteral("　　") + sentence() + sentence());
    }
    lines[4] += QStringLiteral("他下载了那份地图。");
    lines[7] += QStringLiteral("他下载了那份地图。");
    return lines;
}

const AdSuggestion *suggestionHolding(const QList<AdSuggestion> &suggestions, const QString &text)
{
    for (const AdSuggestion &suggestion : suggestions) {
        if (suggestion.example.contains(text))
            return &suggestion;
    }
    return nullptr;
}

TEST(AdSuggestionsTest, FindsAnUnknownBannerAfterAFewChaptersAndItsRuleRemovesEveryVariant)
{
    QStringList lines = story(60);
    const QString variants[] = {
        QStringLiteral("青柠文学 qingning7.com 独家连载！"),
        QStringLiteral("青柠文学 ｑｉｎｇｎｉｎｇ８．ｃｏｍ 独家连载！"),
        QStringLiteral("青柠文学qingning12.com独家连载！"),
        QStringLiteral("青柠文学 QINGNING7.COM 独家连载！"),
    };
    for (qsizetype i = 0; i < 4; ++i)
        lines[3 * (5 * i + 2) + 2] += variants[i];
    // Without a banner word or address, only far more repeats than a story makes count.
    const QString signature = QStringLiteral("本作品由夜读团队校对整理发布。");
    for (qsizetype c = 0; c < 30; ++c)
        lines[3 * c + 1] = signature + lines[3 * c + 1];

    const QList<AdSuggestion> suggestions = suggestAdRules(lines);
    const AdSuggestion *banner = suggestionHolding(suggestions, QStringLiteral("青柠文学"));
    ASSERT_NE(banner, nullptr);
    // The four variants differ in digits, full-width letters and case, yet they must be counted as
    // one banner.
    EXPECT_EQ(banner->count, 4);
    EXPECT_TRUE(lines[banner->line].contains(banner->example));
    const AdSuggestion *repeated = suggestionHolding(suggestions, signature);
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->count, 30);
    // Exactly two suggestions; value(2) yields an empty suggestion when there is no third, so the
    // message shows any unexpected extra.
    EXPECT_EQ(suggestions.size(), 2) << suggestions.value(2).example.toStdString();

    const QList<AdRule> rules = compileAdRules({banner->rule, repeated->rule});
    for (const QString &variant : variants)
        EXPECT_EQ(CleanLine(rules, QStringLiteral("他笑了。") + variant + QStringLiteral("她也笑了。")).NewStr,
                  QStringLiteral("他笑了。她也笑了。"))
            << variant.toStdString();
}

TEST(AdSuggestionsTest, ABannerAfterAQuotedSentenceLeavesItsClosingQuote)
{
    QStringList lines = story(20);
    for (qsizetype c = 0; c < 5; ++c)
        lines[3 * c + 2] += QStringLiteral("他说：“走吧。”举报错误章节");

    const QList<AdSuggestion> suggestions = suggestAdRules(lines);
    ASSERT_EQ(suggestions.size(), 1);
    EXPECT_EQ(suggestions[0].example, QStringLiteral("举报错误章节"));
    // The banner's rule must remove only the text after the closing quote, leaving the line
    // shorter by exactly the banner's length.
    EXPECT_EQ(CleanLine(compileAdRules({suggestions[0].rule}), lines[2]).NewStr,
              lines[2].chopped(QStringLiteral("举报错误章节").size()));
}

TEST(AdSuggestionsTest, AStoryAloneGivesNoSuggestion) { EXPECT_TRUE(suggestAdRules(story(200)).isEmpty()); }

} // namespace
