/*
 * Tests parsing and applying replace rules. parseReplaceRules turns lines of FIND, a tab, then
 * REPLACE into rules, or into a ReplaceRuleError carrying the line number. applyReplaceRule
 * rewrites one line and counts its matches. applyReplaceRules runs every rule over a TextLines
 * list, returns a count per rule, and collects failures when an expression hits its match limit. A
 * FIND between slashes is an expression whose REPLACE knows $n and $$; any other FIND is literal.
 */
#include "text/ReplaceRules.h"

#include <gtest/gtest.h>

namespace {

// Unwraps a successful parse. A parse error is reported as a test failure with its line and
// reason, and an empty list comes back so the caller's size assertion stops the case.
QList<ReplaceRule> rulesOf(const QString &text)
{
    auto parsed = parseReplaceRules(text);
    if (const ReplaceRuleError *error = std::get_if<ReplaceRuleError>(&parsed)) {
        ADD_FAILURE() << "line " << error->lineNumber << ": " << error->reason.toStdString();
        return {};
    }
    return std::get<QList<ReplaceRule>>(parsed);
}

struct ReplaceCase {
    const char *name;
    QString rule;
    QString line;
    QString expected;
    qsizetype count;
};

TEST(ReplaceRulesTest, RulesAgainstLines)
{
    const ReplaceCase cases[] = {
        {"plain text, every occurrence", QStringLiteral("萧焱\t萧炎"), QStringLiteral("萧焱看着萧焱"),
         QStringLiteral("萧炎看着萧炎"), 2},
        {"plain text is literal", QStringLiteral("a.c\tX"), QStringLiteral("abc a.c"), QStringLiteral("abc X"), 1},
        {"plain REPLACE keeps its dollars", QStringLiteral("价\t$1$$"), QStringLiteral("价"), QStringLiteral("$1$$"),
         1},
        {"no overlap", QStringLiteral("aa\tb"), QStringLiteral("aaa"), QStringLiteral("ba"), 1},
        {"expression with groups", QStringLiteral("/(\\d{4})-(\\d{2})-(\\d{2})/\t$1年$2月$3日"),
         QStringLiteral("写于2024-01-05。"), QStringLiteral("写于2024年01月05日。"), 1},
        {"$$ is a dollar", QStringLiteral("/(\\d+)元/\t$$$1"), QStringLiteral("共5元"), QStringLiteral("共$5"), 1},
        {"$ before anything else stays", QStringLiteral("/x/\t$a$0$"), QStringLiteral("x"), QStringLiteral("$a$0$"), 1},
        {"empty REPLACE deletes", QStringLiteral("/本书首发.*$/\t"), QStringLiteral("正文本书首发于某站"),
         QStringLiteral("正文"), 1},
        {"expression matching the empty string", QStringLiteral("/x*/\t-"), QStringLiteral("ab"),
         QStringLiteral("-a-b-"), 3},
        {"Unicode classes", QStringLiteral("/\\p{Han}+/\t[$0]"), QStringLiteral("ab中文"), QStringLiteral("ab[$0]"), 1},
        {"astral characters are whole characters", QStringLiteral("/𠀋./\t𪚥"), QStringLiteral("甲𠀋𠀋乙"),
         QStringLiteral("甲𪚥乙"), 1},
        {"no match leaves the line", QStringLiteral("无\t有"), QStringLiteral("一行字"), QStringLiteral("一行字"), 0},
    };
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ReplaceRule> rules = rulesOf(c.rule);
        ASSERT_EQ(rules.size(), 1);
        // The count starts at zero here, so each expected count covers only this rule on this
        // line. For example, "aa" in "aaa" matches once at the start and leaves "ba".
        qsizetype count = 0;
        EXPECT_EQ(applyReplaceRule(rules.first(), c.line, count), c.expected);
        EXPECT_EQ(count, c.count);
    }
}

TEST(ReplaceRulesTest, SkipsCommentsAndBlankLinesAndCountsPerRule)
{
    const QList<ReplaceRule> rules = rulesOf(QStringLiteral("# names\r\n\r\n甲\t乙\r\n  \n/乙+/\t丙\n#\tnot a rule\n"));
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].lineNumber, 3);
    EXPECT_EQ(rules[1].lineNumber, 5);
    EXPECT_EQ(rules[0].replace, QStringLiteral("乙"));

    TextLines lines{u"甲乙", u"无", u"甲"};
    // Rules run in order over all lines, so the second rule sees the first one's output. 甲乙
    // becomes 乙乙, then 丙 with one match of 乙+. 甲 becomes 乙, then 丙. Each rule therefore counts two
    // matches.
    EXPECT_EQ(applyReplaceRules(rules, lines), (QList<qsizetype>{2, 2}));
    EXPECT_EQ(lines, (TextLines{u"丙", u"无", u"丙"}));
}

// An expression that runs into the engine's match limit on a line is an error naming its file
// and line and the text's line, not a line that merely did not match.
TEST(ReplaceRulesTest, ExpressionThatGivesUpIsAnError)
{
    auto parsed = parseReplaceRules(QStringLiteral("甲\t乙\n/(\\w+\\s?)+$/\tX\n"), QStringLiteral("rules.txt"));
    const QList<ReplaceRule> rules = std::get<QList<ReplaceRule>>(parsed);
    TextLines lines{u"甲。", QString(60, QLatin1Char('x')) + QLatin1Char('!'), u"ab"};
    QList<ReplaceRuleFailure> failures;
    // The rule that gives up leaves its line unchanged and adds one failure, but still replaces
    // "ab" on the next line. So the second count is 1, and the first rule counts its single 甲.
    EXPECT_EQ(applyReplaceRules(rules, lines, {}, &failures), (QList<qsizetype>{1, 1}));
    EXPECT_EQ(lines[1], QString(60, QLatin1Char('x')) + QLatin1Char('!'));
    EXPECT_EQ(lines[2], u"X");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(replaceRuleFailureText(rules, failures[0]),
              QStringLiteral("错误：rules.txt 第 2 行的替换规则超出了正则表达式的匹配上限，文本第 2 行没有替换"));
}

TEST(ReplaceRulesTest, BrokenRuleNamesItsLine)
{
    const struct {
        const char *name;
        QString text;
        int lineNumber;
        QString reasonPart;
    } cases[] = {
        {"no tab", QStringLiteral("甲\t乙\n甲 乙\n"), 2, QStringLiteral("制表符")},
        {"empty FIND", QStringLiteral("# x\n\t乙\n"), 2, QStringLiteral("空")},
        {"expression that does not compile", QStringLiteral("/(未闭合/\tx\n"), 1, QStringLiteral("正则表达式")},
        {"group the expression lacks", QStringLiteral("a\tb\n/(a)/\t$2\n"), 2, QStringLiteral("$2")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseReplaceRules(c.text);
        const ReplaceRuleError *error = std::get_if<ReplaceRuleError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->lineNumber, c.lineNumber);
        EXPECT_TRUE(error->reason.contains(c.reasonPart)) << error->reason.toStdString();
    }
}

} // namespace
