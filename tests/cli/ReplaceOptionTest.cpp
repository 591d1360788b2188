/*
 * Checks the --replace option of clean, toc and convert, which applies a rule file to the text
 * before the rest of the command runs. Each rule line holds a literal or a slash-delimited regular
 * expression, a tab, and a replacement that may refer to groups as $1. Lines starting with # still
 * count in the numbering. The tests compare the cleaned text and the per-rule counts on stderr,
 * and check that headings renamed by a rule are found as chapters. They also check that a rule
 * which gives up during matching, or does not compile, is reported.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Twelve chapters whose headings the default rules do not know ("Chapter N"), each long
// enough to be kept, mentioning a misspelt name and a date.
QByteArray novel()
{
    // Each chapter has seven lines: the heading, one line with the misspelt name and a date, and
    // five lines of filler.
    QByteArray text;
    for (int i = 1; i <= 12; ++i) {
        text += "Chapter " + QByteArray::number(i) + " 萧焱出场\n";
        text += "　　他在2024-01-05说：萧焱来了。\n";
        for (int k = 0; k < 5; ++k)
            text += "　　他说的话，我们都听到了。\n";
    }
    return text;
}

const QByteArray rules = "# 人名和日期\n"
                         "萧焱\t萧炎\n"
                         "/(\\d{4})-(\\d{2})-(\\d{2})/\t$1年$2月$3日\n"
                         "/^Chapter (\\d+)/\t第$1章\n";

TEST(ReplaceOptionTest, CleanGivesExactlyWhatTheRulesSayAndReportsEachRule)
{
    ScopedSettings settings;
    TempFolder folder;
    // The misspelt name appears three times, once in the heading and twice on the second line, so
    // the literal rule reports 3. The heading rule replaces once.
    const QString text = folder.write(QStringLiteral("书.txt"),
                                      "Chapter 1 萧焱\n　　2024-01-05，萧焱和萧焱。他说的话我们都听到了。\n");
    const ProcessResult result = runCli({QStringLiteral("clean"), text, QStringLiteral("--no-online"),
                                         QStringLiteral("--replace"),
                                         folder.write(QStringLiteral("rules.txt"), rules)});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("第1章 萧炎\n　　2024年01月05日，萧炎和萧炎。他说的话我们都听到了。\n"));
    EXPECT_TRUE(result.err.contains(QStringLiteral("replaced 3 times by the rule of line 2: 萧焱 → 萧炎")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("replaced 1 times by the rule of line 4")));
}

TEST(ReplaceOptionTest, HeadingsRenamedByARuleAreFoundAsRenamed)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString text = folder.write(QStringLiteral("书.txt"), novel());
    const QString ruleFile = folder.write(QStringLiteral("rules.txt"), rules);

    // The headings only match once the heading rule turns "Chapter N" into 第N章. Finding 12
    // chapters therefore shows that replacing happens before the headings are detected.
    const ProcessResult toc = runCli(
        {QStringLiteral("toc"), text, QStringLiteral("--no-ads"), QStringLiteral("--replace"), ruleFile});
    EXPECT_EQ(toc.exitCode, 0) << toc.err.toStdString();
    EXPECT_TRUE(toc.out.contains(QStringLiteral("  第12章 萧炎出场\t"))) << toc.out.toStdString();
    EXPECT_TRUE(toc.out.endsWith(QStringLiteral("1 volume, 12 chapters\n"))) << toc.out.toStdString();

    const ProcessResult convert = runCli({QStringLiteral("convert"), text, QStringLiteral("--no-ads"),
                                          QStringLiteral("--epub-only"), QStringLiteral("--replace"), ruleFile,
                                          QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("out"))});
    EXPECT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    // The date rule fires once per chapter, 12 times in all.
    EXPECT_TRUE(convert.err.contains(QStringLiteral("replaced 12 times by the rule of line 3")))
        << convert.err.toStdString();
}

// A rule whose expression gives up on a line is an error naming the rule and the line, in
// every command that replaces.
TEST(ReplaceOptionTest, RuleThatGivesUpIsReportedByEveryCommand)
{
    ScopedSettings settings;
    TempFolder folder;
    QByteArray text = novel();
    // Sixty word characters ended by "!" with no digit drive the nested repetition (\w+\s?)+ into
    // backtracking that grows with every added character, until the engine stops at its match
    // limit.
    text.insert(text.indexOf('\n') + 1, QByteArray(60, 'x') + "!\n"); // the text's second line
    const QString path = folder.write(QStringLiteral("书.txt"), text);
    const QString ruleFile = folder.write(QStringLiteral("rules.txt"), "# 会放弃的表达式\n/^(\\w+\\s?)+\\d$/\tX\n");
    const QString error
        = QStringLiteral("错误：%1 第 2 行的替换规则超出了正则表达式的匹配上限，文本第 2 行没有替换").arg(ruleFile);
    const QList<QStringList> commands = {
        {QStringLiteral("clean"), path, QStringLiteral("--no-online")},
        {QStringLiteral("toc"), path, QStringLiteral("--no-ads")},
        {QStringLiteral("convert"), path, QStringLiteral("--no-ads"), QStringLiteral("--epub-only"),
         QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("out"))},
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const ProcessResult result = runCli(command + QStringList{QStringLiteral("--replace"), ruleFile});
        EXPECT_TRUE(result.err.contains(error)) << result.err.toStdString();
    }
}

TEST(ReplaceOptionTest, BrokenRuleStopsBeforeAnythingIsWritten)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString text = folder.write(QStringLiteral("书.txt"), novel());
    // The blank second line still counts, so the unclosed group on the third line is reported as
    // ":3".
    const QString ruleFile = folder.write(QStringLiteral("rules.txt"), "萧焱\t萧炎\n\n/(未闭合/\tx\n");
    const QString out = folder.filePath(QStringLiteral("out"));
    const QList<QStringList> commands = {
        {QStringLiteral("clean"), text, QStringLiteral("--output"), out},
        {QStringLiteral("toc"), text},
        {QStringLiteral("convert"), text, QStringLiteral("--output-dir"), out},
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const ProcessResult result = runCli(command + QStringList{QStringLiteral("--replace"), ruleFile});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(ruleFile + QStringLiteral(":3: 正则表达式有误"))) << result.err.toStdString();
        EXPECT_EQ(result.out, QString());
        // Exit code 1, empty stdout and a missing output path show that the rules are checked
        // before anything is written.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

} // namespace
