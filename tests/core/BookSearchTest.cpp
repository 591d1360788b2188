/*
 * Tests BookSearch: building replace rules from panel input, finding matches as start and length
 * pairs, replacing one chosen match, writing a rule in the rules file's form, and searching a
 * whole book with the chapter name and an excerpt for each hit. The local rule helper turns a
 * refused rule into a recorded test failure.
 */
#include "core/BookSearch.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

ReplaceRule rule(const QString &find, const QString &replace, bool expression)
{
    auto made = makeReplaceRule(find, replace, expression);
    // The error is reported before std::get, which then throws.
    if (const QString *error = std::get_if<QString>(&made))
        ADD_FAILURE() << error->toStdString();
    return std::get<ReplaceRule>(made);
}

TEST(BookSearchTest, MatchesAreFoundAndReplacedOneAtATime)
{
    struct Case {
        const char *name;
        QString find;
        bool expression;
        QString replace;
        QString line;
        // Matches are start and length in UTF-16 units, so an astral character has length 2, as
        // the last case shows.
        QList<RuleMatch> matches;
        QString secondReplaced; // the line with only its second match replaced
    };
    // In the expression case "1-2" matches at 0 with length 3 and "30-40" at 5 with length 5; in
    // the x* case the empty matches between letters are skipped, leaving "xx" at 1 and "x" at 4.
    const QList<Case> cases{
        {"plain",
         QStringLiteral("张三"),
         false,
         QStringLiteral("李四"),
         QStringLiteral("张三见张三"),
         {{0, 2}, {3, 2}},
         QStringLiteral("张三见李四")},
        {"plain text is no expression",
         QStringLiteral("a.c"),
         false,
         QStringLiteral("$1"),
         QStringLiteral("abc a.c a.c"),
         {{4, 3}, {8, 3}},
         QStringLiteral("abc a.c $1")},
        {"expression with a group",
         QStringLiteral("(\\d+)-(\\d+)"),
         true,
         QStringLiteral("$2年$1"),
         QStringLiteral("1-2, 30-40"),
         {{0, 3}, {5, 5}},
         QStringLiteral("1-2, 40年30")},
        {"empty matches are not listed",
         QStringLiteral("x*"),
         true,
         QStringLiteral("-"),
         QStringLiteral("axxbx"),
         {{1, 2}, {4, 1}},
         QStringLiteral("axxb-")},
        {"astral characters",
         QStringLiteral("𠀀"),
         false,
         QString(),
         QStringLiteral("𠀀中𠀀"),
         {{0, 2}, {3, 2}},
         QStringLiteral("𠀀中")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReplaceRule r = rule(c.find, c.replace, c.expression);
        ASSERT_EQ(findRuleMatches(r, c.line), c.matches);
        // Only the second match is replaced; the first stays as it was.
        EXPECT_EQ(replaceMatchAt(r, c.line, c.matches[1]), c.secondReplaced);
        // A match the line no longer has is left alone.
        EXPECT_EQ(replaceMatchAt(r, c.secondReplaced, c.matches[1]), std::nullopt);
    }
}

TEST(BookSearchTest, BrokenPanelRulesAreRefused)
{
    // An empty find text is refused, as is an unclosed group and a $1 reference in an expression
    // that has no group.
    EXPECT_TRUE(std::holds_alternative<QString>(makeReplaceRule(QString(), QStringLiteral("x"), false)));
    EXPECT_TRUE(std::holds_alternative<QString>(makeReplaceRule(QStringLiteral("(a"), QString(), true)));
    EXPECT_TRUE(std::holds_alternative<QString>(makeReplaceRule(QStringLiteral("a"), QStringLiteral("$1"), true)));
    // The slashes of a panel expression are the rules file's, so a saved rule reads back the same.
    const ReplaceRule saved = rule(QStringLiteral("a(b)"), QStringLiteral("$1"), true);
    EXPECT_EQ(replaceRuleText(saved), QStringLiteral("/a(b)/\t$1"));
}

TEST(BookSearchTest, MatchesNameTheirChapterAndShowTheirContext)
{
    const QStringList lines{
        QStringLiteral("前言里的张三"), QStringLiteral("第一章"),
        QStringLiteral("很长的一句话开头部分一二三四五六七八九十张三后面还有一二三四五六七八九十结尾"),
        QStringLiteral("第二章"), QStringLiteral("张三")};
    const Book book{Volume{QStringLiteral("正文"),
                           0,
                           1,
                           5,
                           {Chapter{QStringLiteral("第一章"), 1, 1, 3, 1, 0},
                            Chapter{QStringLiteral("第二章"), 1, 3, 5, 2, lastChapterIndex}}}};
    const QList<BookMatch> found = findInBook(rule(QStringLiteral("张三"), QString(), false), lines,
                                              ChapterLocator(book), 0, 99);
    ASSERT_EQ(found.size(), 3);
    // A match before the first chapter has an empty chapter name.
    EXPECT_EQ(found[0].chapter, QString());
    EXPECT_EQ(found[1].line, 2);
    EXPECT_EQ(found[1].chapter, QStringLiteral("第一章"));
    // A long line is cut at its start and marked with an ellipsis, while the text after the match
    // is kept to the end.
    EXPECT_EQ(found[1].excerpt,
              QStringLiteral("…句话开头部分一二三四五六七八九十张三后面还有一二三四五六七八九十结尾"));
    EXPECT_EQ(found[2].chapter, QStringLiteral("第二章"));
    // A short line is shown whole, with no ellipsis.
    EXPECT_EQ(found[2].excerpt, QStringLiteral("张三"));
}

} // namespace
