/*
 * Checks how a book's title and author are guessed: from file-name forms, from labels in the first
 * lines, and in the combined order of file name, then lines, then the trimmed bare name. Each
 * table row names its case, so a failure says which form broke.
 */
#include "text/BookNameGuess.h"

#include <gtest/gtest.h>

namespace {

// One file-name case: a label for failure output, the base name, and the expected title and
// author, where empty means not found.
struct NameCase {
    const char *name;
    QString baseName;
    QString title;
    QString author;
};

TEST(BookNameGuessTest, FileNameForms)
{
    // Only a blank-surrounded dash or the author word after a non-empty title splits a name. Cases
    // without a match expect both fields empty, not the whole name as title.
    const NameCase cases[] = {
        {"brackets and author", QStringLiteral("《斗破苍穹》作者：天蚕土豆"), QStringLiteral("斗破苍穹"),
         QStringLiteral("天蚕土豆")},
        {"author in full-width parentheses", QStringLiteral("《斗破苍穹》（作者：天蚕土豆）"),
         QStringLiteral("斗破苍穹"), QStringLiteral("天蚕土豆")},
        {"half-width parentheses and colon", QStringLiteral("《斗破苍穹》 (作者: 天蚕土豆)"),
         QStringLiteral("斗破苍穹"), QStringLiteral("天蚕土豆")},
        {"blank before the author word", QStringLiteral("斗破苍穹 作者：天蚕土豆"), QStringLiteral("斗破苍穹"),
         QStringLiteral("天蚕土豆")},
        {"ideographic space before the author word", QStringLiteral("斗破苍穹　作者：天蚕土豆"),
         QStringLiteral("斗破苍穹"), QStringLiteral("天蚕土豆")},
        {"parentheses without brackets", QStringLiteral("斗破苍穹（作者：天蚕土豆）"), QStringLiteral("斗破苍穹"),
         QStringLiteral("天蚕土豆")},
        {"spaced dash", QStringLiteral("斗破苍穹 - 天蚕土豆"), QStringLiteral("斗破苍穹"), QStringLiteral("天蚕土豆")},
        {"last spaced dash parts them", QStringLiteral("三体 - 黑暗森林 - 刘慈欣"), QStringLiteral("三体 - 黑暗森林"),
         QStringLiteral("刘慈欣")},
        {"brackets with a remark", QStringLiteral("《斗破苍穹》精校版"), QStringLiteral("斗破苍穹"), QString()},
        {"plain title", QStringLiteral("斗破苍穹"), QString(), QString()},
        {"dash without blanks belongs to the title", QStringLiteral("三体-死神永生"), QString(), QString()},
        {"Latin title with a hyphen", QStringLiteral("Re-Zero"), QString(), QString()},
        {"numbers after a dash are no author", QStringLiteral("斗破苍穹 - 第1-100章"), QString(), QString()},
        {"years are no author", QStringLiteral("日记 2001 - 2002"), QString(), QString()},
        {"author word inside the title", QStringLiteral("我的作者：系统"), QString(), QString()},
        {"nothing before the author word", QStringLiteral("作者：天蚕土豆"), QString(), QString()},
    };
    // Streaming c.name makes each failed expectation name its row.
    for (const NameCase &c : cases) {
        const BookNameGuess guess = guessFromFileName(c.baseName);
        EXPECT_EQ(guess.title, c.title) << c.name;
        EXPECT_EQ(guess.author, c.author) << c.name;
    }
}

// One case for the first lines of a text, with expected title and author (empty when none).
struct LinesCase {
    const char *name;
    QStringList lines;
    QString title;
    QString author;
};

// Labels may sit after blank or padded lines, and a trailing 著 is dropped from the author. A title
// in brackets counts only when the line begins with it. The first label of each kind wins.
TEST(BookNameGuessTest, FirstLines)
{
    // Ten body lines push the author label to the eleventh line, which the guess is expected not
    // to reach.
    const QStringList tenLines(10, QStringLiteral("正文"));
    const LinesCase cases[] = {
        {"brackets then author",
         {QStringLiteral("《斗破苍穹》"), QStringLiteral("作者：天蚕土豆"), QStringLiteral("第一章")},
         QStringLiteral("斗破苍穹"),
         QStringLiteral("天蚕土豆")},
        {"labels with half-width colons and padding",
         {QString(), QStringLiteral("　书名: 斗破苍穹 "), QStringLiteral("作者:天蚕土豆")},
         QStringLiteral("斗破苍穹"),
         QStringLiteral("天蚕土豆")},
        {"one line with both",
         {QStringLiteral("  《斗破苍穹》 作者：天蚕土豆")},
         QStringLiteral("斗破苍穹"),
         QStringLiteral("天蚕土豆")},
        {"author right after the title", {QStringLiteral("《三国演义》罗贯中")}, QStringLiteral("三国演义"),
         QStringLiteral("罗贯中")},
        {"著 after the author",
         {QStringLiteral("《三国演义》 罗贯中 著"), QStringLiteral("书名：甲"), QStringLiteral("作者：某某 著")},
         QStringLiteral("三国演义"),
         QStringLiteral("罗贯中")},
        {"著 after the author label", {QStringLiteral("书名：甲"), QStringLiteral("作者：某某 著")},
         QStringLiteral("甲"), QStringLiteral("某某")},
        {"an edition after the title is no author",
         {QStringLiteral("《斗破苍穹》精校版"), QStringLiteral("《斗破苍穹》 全本完结")},
         QStringLiteral("斗破苍穹"),
         QString()},
        {"a book quoted in the text is no title",
         {QStringLiteral("他读过《红楼梦》"), QStringLiteral("第一章")},
         QString(),
         QString()},
        {"a bare first line is no title", {QStringLiteral("斗破苍穹"), QStringLiteral("第一章")}, QString(), QString()},
        {"too far into the text", tenLines + QStringList{QStringLiteral("作者：某人")}, QString(), QString()},
        {"first label wins",
         {QStringLiteral("书名：甲"), QStringLiteral("书名：乙"), QStringLiteral("作者：丙"),
          QStringLiteral("作者：丁")},
         QStringLiteral("甲"),
         QStringLiteral("丙")},
    };
    for (const LinesCase &c : cases) {
        const BookNameGuess guess = guessFromFirstLines(c.lines);
        EXPECT_EQ(guess.title, c.title) << c.name;
        EXPECT_EQ(guess.author, c.author) << c.name;
    }
}

// Fields the file name lacks are filled from the lines. Only when neither gives a title does the
// trimmed base name become the title, with no author.
TEST(BookNameGuessTest, FileNameFirstThenLinesThenTheBareName)
{
    // Labelled lines that would win if the file name were ignored, so each case shows which source
    // took precedence.
    const QStringList labelled{QStringLiteral("书名：行中书名"), QStringLiteral("作者：行中作者")};
    struct Case {
        const char *name;
        QString baseName;
        QStringList lines;
        QString title;
        QString author;
    } const cases[] = {
        {"file name form wins", QStringLiteral("《名》作者：人"), labelled, QStringLiteral("名"), QStringLiteral("人")},
        {"lines fill the missing author", QStringLiteral("《名》"), labelled, QStringLiteral("名"),
         QStringLiteral("行中作者")},
        {"lines before the bare name", QStringLiteral("dpcq"), labelled, QStringLiteral("行中书名"),
         QStringLiteral("行中作者")},
        {"bare name, trimmed",
         QStringLiteral(" 斗破苍穹 "),
         {QStringLiteral("第一章")},
         QStringLiteral("斗破苍穹"),
         QString()},
    };
    // The same lines go with every base name, so only the base name decides which rule applies.
    for (const Case &c : cases) {
        const BookNameGuess guess = guessBookName(c.baseName, c.lines);
        EXPECT_EQ(guess.title, c.title) << c.name;
        EXPECT_EQ(guess.author, c.author) << c.name;
    }
}

} // namespace
