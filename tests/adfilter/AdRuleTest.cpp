/*
 * Checks ApplyRule, which applies one ad rule to one line, across the rule forms it accepts: plain
 * text, star patterns, bar-delimited character sets around a core, and expressions after a leading
 * re:. Each case gives the rule, the line, whether it matches, the line after removal and the
 * removed text reported in ADstr. Two smaller tests cover case-blind letter search and
 * removeEvery, the left-to-right removal helper.
 */
#include "adfilter/AdRule.h"

#include <gtest/gtest.h>

namespace {

// One table row; newLine is compared only when matches is true, while removed is always compared,
// so rows that do not match expect an empty ADstr.
struct RuleCase {
    const char *name;
    QString rule;
    QString line;
    bool matches;
    QString newLine;
    QString removed;
};

TEST(AdRuleTest, RuleFormsGiveTheirExactResults)
{
    // Worked example: rule |123456789;|&#* on abc12;&#45;&#46; finds &#, and the star stretches it
    // to the line end. The left set then widens leftward over 1, 2 and ; until c, which is outside
    // the set, leaving abc. On a10;&#45; the 0 is not in the set, so only ; is taken. A star
    // pattern removes every copy identical to the first match, so in XY xy only XY goes. An
    // expression reports each removed piece joined by CRLF. An inner-bar literal found only in
    // another case sets OKEY but leaves the line as it was.
    const RuleCase cases[] = {
        {"stretch between tags", QStringLiteral("<strong>*</strong>"), QStringLiteral("abc<strong>广告</strong>def"),
         true, QStringLiteral("abcdef"), QStringLiteral("<strong>广告</strong>")},
        {"whole link element", QStringLiteral("<a*/a>"), QStringLiteral("x<a href=\"u\">link</a>y"), true,
         QStringLiteral("xy"), QStringLiteral("<a href=\"u\">link</a>")},
        {"entity to line end widened left", QStringLiteral("|123456789;|&#*"), QStringLiteral("abc12;&#45;&#46;"), true,
         QStringLiteral("abc"), QStringLiteral("12;&#45;&#46;")},
        {"left set stops at a character outside it", QStringLiteral("|123456789;|&#*"), QStringLiteral("a10;&#45;"),
         true, QStringLiteral("a10"), QStringLiteral(";&#45;")},
        {"plain rule removes the first copy only", QStringLiteral("广告"), QStringLiteral("a广告b广告"), true,
         QStringLiteral("ab广告"), QStringLiteral("广告")},
        {"pattern removes every exact copy", QStringLiteral("x*y"), QStringLiteral("axyb axyc"), true,
         QStringLiteral("ab ac"), QStringLiteral("xy")},
        {"copies in another case stay", QStringLiteral("x*y"), QStringLiteral("XY xy"), true, QStringLiteral(" xy"),
         QStringLiteral("XY")},
        {"ASCII case ignored, rule reported", QStringLiteral("ABC"), QStringLiteral("xabcx"), true,
         QStringLiteral("xx"), QStringLiteral("ABC")},
        {"full-width letters keep their case", QStringLiteral("Ａ"), QStringLiteral("ｘａｘ"), false, QString(),
         QString()},
        {"star first reaches the line start", QStringLiteral("*abc"), QStringLiteral("12abc34abc"), true,
         QStringLiteral("34abc"), QStringLiteral("12abc")},
        {"star last reaches the line end", QStringLiteral("abc*"), QStringLiteral("12AbC34"), true,
         QStringLiteral("12"), QStringLiteral("AbC34")},
        {"parts found in order", QStringLiteral("a*b*c"), QStringLiteral("xaYbZcQ abc"), true, QStringLiteral("xQ abc"),
         QStringLiteral("aYbZc")},
        {"later part only after the earlier", QStringLiteral("a*b"), QStringLiteral("bba"), false, QString(),
         QString()},
        {"inner bar removed as a literal", QStringLiteral("a|b"), QStringLiteral("xa|by a|b"), true,
         QStringLiteral("xy "), QStringLiteral("a|b")},
        {"inner bar falls back to its first piece", QStringLiteral("a|b"), QStringLiteral("xay a"), true,
         QStringLiteral("xy "), QStringLiteral("a")},
        {"literal found in another case removes nothing", QStringLiteral("A|b"), QStringLiteral("xa|Bx"), true,
         QStringLiteral("xa|Bx"), QStringLiteral("A|b")},
        {"left set directly before", QStringLiteral("|-=|广告"), QStringLiteral("正文--=广告后"), true,
         QStringLiteral("正文后"), QStringLiteral("--=广告")},
        {"left set anywhere before", QStringLiteral("|-=|*广告"), QStringLiteral("-正文=x广告后"), true,
         QStringLiteral("后"), QStringLiteral("-正文=x广告")},
        {"right set directly after", QStringLiteral("广告|-=|"), QStringLiteral("前广告=-=x"), true,
         QStringLiteral("前x"), QStringLiteral("广告=-=")},
        {"right set anywhere after", QStringLiteral("广告*|=|"), QStringLiteral("前广告x=y=z"), true,
         QStringLiteral("前z"), QStringLiteral("广告x=y=")},
        {"trailing bar makes the core its own set", QStringLiteral("abc|"), QStringLiteral("xabcab"), true,
         QStringLiteral("x"), QStringLiteral("abcab")},
        {"star before a trailing bar keeps the match exact", QStringLiteral("aa*|"), QStringLiteral("aaa"), true,
         QStringLiteral("a"), QStringLiteral("aa")},
        {"line of advertisement only", QStringLiteral("ab*|"), QStringLiteral("abab"), true, QString(),
         QStringLiteral("ab")},
        {"rule trimmed", QStringLiteral(" \t广告  "), QStringLiteral("a广告b"), true, QStringLiteral("ab"),
         QStringLiteral("广告")},
        {"set without core", QStringLiteral("|abc"), QStringLiteral("xabc"), false, QString(), QString()},
        {"star alone", QStringLiteral("*"), QStringLiteral("abc"), false, QString(), QString()},
        {"empty rule", QStringLiteral("   "), QStringLiteral("abc"), false, QString(), QString()},
        {"pattern not found", QStringLiteral("|;|&#*"), QStringLiteral("abc;"), false, QString(), QString()},
        {"expression removes every match", QStringLiteral("re:广告\\d+"), QStringLiteral("a广告1b广告22c"), true,
         QStringLiteral("abc"), QStringLiteral("广告1\r\n广告22")},
        {"expression sees full-width forms as ASCII and cuts them as written", QStringLiteral("re:x\\.com"),
         QStringLiteral("看ｘ．ＣＯＭ书"), true, QStringLiteral("看书"), QStringLiteral("ｘ．ＣＯＭ")},
        {"address in its disguises", QStringLiteral("re:网址(?&addr)"),
         QStringLiteral("网址w w w . a b . n e t。网址ab。cc，网址https://m.ab.la/b/1.html"), true,
         QStringLiteral("。，"),
         QStringLiteral("网址w w w . a b . n e t\r\n网址ab。cc\r\n网址https://m.ab.la/b/1.html")},
        {"rest of the sentence and no further", QStringLiteral("re:申明(?&rest)"),
         QStringLiteral("他说。申明:本站www.ab.com所有.她笑了。"), true, QStringLiteral("他说。她笑了。"),
         QStringLiteral("申明:本站www.ab.com所有.")},
        {"expression that does not compile", QStringLiteral("re:(广告"), QStringLiteral("(广告"), false, QString(),
         QString()},
        {"prefix only at the start", QStringLiteral("x re:广告"), QStringLiteral("x re:广告"), true, QString(),
         QStringLiteral("x re:广告")},
    };
    for (const RuleCase &c : cases) {
        const ADParm result = ApplyRule(c.rule, c.line);
        EXPECT_EQ(result.OKEY, c.matches) << c.name;
        // Without a match NewStr must be the input line itself, so non-matching rows leave newLine
        // empty and it is never read.
        EXPECT_EQ(result.NewStr, c.matches ? c.newLine : c.line) << c.name;
        EXPECT_EQ(result.ADstr, c.removed) << c.name;
    }
}

// Checks that a letters-only rule ignores ASCII case, so www finds WwW, and that its letters must
// stand next to each other: ww does not match across the @ in w@w.
TEST(AdRuleTest, LettersOnlyNeedleFindsEveryCase)
{
    // A needle without an anchor character is searched letter by letter.
    const ADParm result = ApplyRule(QStringLiteral("www"), QStringLiteral("看WwW点"));
    EXPECT_TRUE(result.OKEY);
    EXPECT_EQ(result.NewStr, QStringLiteral("看点"));
    EXPECT_FALSE(ApplyRule(QStringLiteral("ww"), QStringLiteral("w@w")).OKEY);
}

// removeEvery scans once from the left, skipping past each removal: aaaa loses two copies and
// becomes empty, and aaa keeps its last a. In aabb the ab at index 1 goes, while the new ab formed
// by the join is not searched again.
TEST(AdRuleTest, RemoveEveryIsLeftToRightWithoutOverlap)
{
    EXPECT_EQ(removeEvery(u"aaaa", u"aa"), QString());
    EXPECT_EQ(removeEvery(u"aaa", u"aa"), QStringLiteral("a"));
    EXPECT_EQ(removeEvery(u"aabb", u"ab"), QStringLiteral("ab"));
}

} // namespace
