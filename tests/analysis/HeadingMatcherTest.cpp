#include "analysis/HeadingMatcher.h"
#include "BookOutline.h"
#include "analysis/HeadingWords.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// "prefix|number|word|rest|line|kind", or empty for no match.
QString describe(const std::optional<HeadingCandidate> &candidate)
{
    // No candidate becomes an empty string, which is what the no-match cases expect. A real match
    // always yields at least five bars and a line number, so it can never look like that.
    if (!candidate)
        return QString();
    // kind is cast to char and shown as that single character. The expected kinds 1 to 4 therefore
    // mean kind holds the digit characters themselves.
    return QStringList{candidate->prefix,
                       candidate->number,
                       candidate->word,
                       candidate->rest,
                       QString::number(candidate->line),
                       QString(QLatin1Char(char(candidate->kind)))}
        .join(QLatin1Char('|'));
}

// One single-line case: the text line, the describe string it must give, and an edit to the rule
// settings that does nothing unless a case supplies one.
struct LineCase {
    const char *line;
    const char *expected;
    std::function<void(MobiParm &)> rules = [](MobiParm &) {};
};

// Runs each case in [begin, end) through the given member matcher on a fresh workspace, so one
// case's rule edit never reaches the next. On failure the line itself is streamed to name the
// case.
void expectSingleLines(const LineCase *begin, const LineCase *end,
                       std::optional<HeadingCandidate> (HeadingMatcher::*match)(int) const)
{
    for (const LineCase *c = begin; c != end; ++c) {
        Workspace workspace = workspaceWithLines({QString::fromUtf8(c->line)});
        c->rules(workspace.Parm);
        const HeadingMatcher matcher(workspace);
        EXPECT_EQ(describe((matcher.*match)(0)), QString::fromUtf8(c->expected)) << c->line;
    }
}

TEST(HeadingMatcherTest, TextRule)
{
    // The 25-X title matches and the 26-X one does not. Nine numeral characters match where ten do
    // not. Raising ItemLength to 19 lets the volume-and-chapter line through, with everything up
    // to 1 as its number.
    const LineCase cases[] = {
        {"第一百二十章 归来", "第|一百二十|章|归来|0|1"},
        {"第十回 字数:3200", "第|十|回||0|1"},
        {"第十章   字数:3000", "第|十|章||0|1"},
        // 章 comes first in the list, so it wins over the earlier 回.
        {"第一回 章鱼", "第|一回|章|鱼|0|1"},
        {"第一卷 人生若只如初见 第1章 苏铭", ""},
        {"第一卷 人生若只如初见 第1章 苏铭", "第|一卷 人生若只如初见 第1|章|苏铭|0|1",
         [](MobiParm &p) { p.TXTPram.zhang.ItemLength = 19; }},
        // Only blanks are trimmed from the title text: a leading ideographic space stays.
        {"　　第三章　山 ", "第|三|章|山|0|1"},
        {"第三节", "第|三|节||0|1"},
        {"正文第三章", ""},
        {"   ", ""},
        {"第一章 XXXXXXXXXXXXXXXXXXXXXXXXX", "第|一|章|XXXXXXXXXXXXXXXXXXXXXXXXX|0|1"},
        {"第一章 XXXXXXXXXXXXXXXXXXXXXXXXXX", ""},
        {"第一二三四五六七八九十章", ""},
        {"第一二三四五六七八九章", "第|一二三四五六七八九|章||0|1"},
        // The prefix is compared without letter case; the candidate carries the rule's prefix.
        {"CHAPTER 12: Home", "Chapter|12|:|Home|0|1",
         [](MobiParm &p) {
             // The prefix is set with blanks around Chapter, yet the candidate's prefix comes back
             // as plain Chapter.
             p.TXTPram.zhang.Zone = QStringLiteral(" Chapter ");
             p.TXTPram.zhang.Zend = QStringLiteral(":");
         }},
        // A word found inside the prefix leaves the number empty.
        {"第一章", "第||第|一章|0|1", [](MobiParm &p) { p.TXTPram.zhang.Zend = QStringLiteral("第/章"); }},
        {"第一章", "", [](MobiParm &p) { p.TXTPram.zhang.Zend = QStringLiteral("/ ,|\\"); }},
        {"一章 开始", "|一|章|开始|0|1", [](MobiParm &p) { p.TXTPram.zhang.Zone.clear(); }},
    };
    // All cases above go through MatchStrLine, the text rule, and every match it gives has kind 1.
    expectSingleLines(std::begin(cases), std::end(cases), &HeadingMatcher::MatchStrLine);
}

TEST(HeadingMatcherTest, DigitRule)
{
    // With NumText set to a blank and a full-width colon, 001：标题 still matches but 001标题 and
    // 12点了：好 do not.
    const auto numText = [](MobiParm &p) { p.TXTPram.zhang.NumText = QStringLiteral(" ："); };
    // With NumLength 3 the three-digit 001 still matches while 1楼在招服务员 is turned away.
    const auto threeDigits = [](MobiParm &p) { p.TXTPram.zhang.NumLength = 3; };
    // In the digit rule the digits come back in the prefix field with number and word empty. A
    // trailing 字数 count leaves the rest empty, and the same 25 versus 26 character title limit
    // holds.
    const LineCase cases[] = {
        {"001、回家", "001|||、回家|0|2"},
        {"  12 字数:345 ", "12||||0|2"},
        {"abc 1", ""},
        {"001 我", "001|||我|0|2", threeDigits},
        {"1楼在招服务员", "", threeDigits},
        {"001：标题", "001|||：标题|0|2", numText},
        {"001标题", "", numText},
        {"12点了：好", "", numText},
        {"7 XXXXXXXXXXXXXXXXXXXXXXXXX", "7|||XXXXXXXXXXXXXXXXXXXXXXXXX|0|2"},
        {"7 XXXXXXXXXXXXXXXXXXXXXXXXXX", ""},
    };
    expectSingleLines(std::begin(cases), std::end(cases), &HeadingMatcher::MatchNumLine);
}

TEST(HeadingMatcherTest, ExtraChapterWords)
{
    // An OtherZhang made only of separators yields no word at all, so even 楔子 stops matching.
    const auto onlySeparators = [](MobiParm &p) { p.RunPram.OtherZhang = QStringLiteral("/|,\\"); };
    // A match puts the whole line, without its leading ideographic space, in the prefix field with
    // kind 4. A known word sitting inside a longer line, as in 前面的简介, does not match. The Prologue
    // case matches a lower-case prologue word, so case is ignored.
    const LineCase cases[] = {
        {"　内容简介：好书", "内容简介：好书||||0|4"},
        {"楔子", "楔子||||0|4"},
        {"番外 一", "番外 一||||0|4"},
        {"前面的简介", ""},
        {"楔子", "", onlySeparators},
        {"Prologue", "Prologue||||0|4", [](MobiParm &p) { p.RunPram.OtherZhang = QStringLiteral("序//prologue"); }},
    };
    expectSingleLines(std::begin(cases), std::end(cases), &HeadingMatcher::MatchOtherZhang);
}

TEST(HeadingMatcherTest, VolumeRule)
{
    // The 26-character title fails here as in the text rule. Jlength 1 turns away 第一卷 XX, and with
    // Jend set to 部 alone 卷一 has no word to match.
    const LineCase cases[] = {
        {"第一卷 风起", "第|一|卷|风起|0|1"},
        // 部 is tried before 卷; the acceptance filter rejects the number 一个 later.
        {"第一个 部落冲突", "第|一个|部|落冲突|0|1"},
        // The number limit is fixed at 9, whatever ItemLength says.
        {"第一二三四五六七八九十卷", "", [](MobiParm &p) { p.TXTPram.zhang.ItemLength = 19; }},
        {"第一卷 XXXXXXXXXXXXXXXXXXXXXXXXXX", ""},
        {"第一卷 XX", "", [](MobiParm &p) { p.TXTPram.juan.Jlength = 1; }},
        {"卷一", "", [](MobiParm &p) { p.TXTPram.juan.Jend = QStringLiteral("部"); }},
    };
    expectSingleLines(std::begin(cases), std::end(cases), &HeadingMatcher::MatchJuanLine);
}

TEST(HeadingMatcherTest, SeparatorRuleTakesTheLineAbove)
{
    const Workspace workspace = workspaceWithLines({
        QStringLiteral("第一章 开始"),    // 0
        QString(),                        // 1
        QStringLiteral(" ------------ "), // 2
        QStringLiteral("正文"),           // 3
        QStringLiteral("标题行"),         // 4
        QStringLiteral("------------"),   // 5
        QStringLiteral("------------"),   // 6
        QStringLiteral("-----------"),    // 7
    });
    const HeadingMatcher matcher(workspace);
    const struct {
        int line;
        const char *expected;
    } cases[] = {
        {2, "第|一|章|开始|0|1"}, {5, "标题行||||4|3"}, {6, "------------||||5|3"}, {7, ""}, {3, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(matcher.MatchEndLine(c.line)), QString::fromUtf8(c.expected)) << c.line;

    // Line 0 has nothing above it; line 0 is taken without an emptiness test.
    const Workspace top = workspaceWithLines(
        {QStringLiteral("------------"), QStringLiteral("------------"), QString(), QStringLiteral("------------")});
    const HeadingMatcher topMatcher(top);
    EXPECT_EQ(describe(topMatcher.MatchEndLine(0)), QString());
    EXPECT_EQ(describe(topMatcher.MatchEndLine(1)), QStringLiteral("------------||||0|3"));
    const Workspace blankTop = workspaceWithLines({QStringLiteral("   "), QString(), QStringLiteral("------------")});
    EXPECT_EQ(describe(HeadingMatcher(blankTop).MatchEndLine(2)), QStringLiteral("||||0|3"));
}

TEST(HeadingMatcherTest, WordListsKeepOrderAndDropEmptyPieces)
{
    EXPECT_EQ(headingWords(QStringLiteral("章/回/节")),
              (QStringList{QStringLiteral("章"), QStringLiteral("回"), QStringLiteral("节"), QStringLiteral("節")}));
    // Each word is followed by its form in the other script, whichever script it was written in.
    EXPECT_EQ(headingWords(QStringLiteral("簡介/内容简介/番外")),
              (QStringList{QStringLiteral("簡介"), QStringLiteral("简介"), QStringLiteral("内容简介"),
                           QStringLiteral("內容簡介"), QStringLiteral("番外")}));
    // Pieces are trimmed of blanks, and slash, comma, backslash and bar all split. Doubled
    // separators leave empty pieces, which are dropped.
    EXPECT_EQ(headingWords(QStringLiteral(" a //b, c\\|d ")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // Separators alone, or an empty string, give no word. This is why the separator-only rule
    // settings above match nothing.
    EXPECT_TRUE(headingWords(QStringLiteral("/,\\|")).isEmpty());
    EXPECT_TRUE(headingWords(QString()).isEmpty());
}

} // namespace
