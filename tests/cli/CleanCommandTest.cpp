/*
 * Drives the tool's clean command, which removes ad text from a novel, through each of its sources
 * of rules. These are the rules in the settings, an online list, a rules file given with --rules
 * in several encodings, and a list fetched from a local HTTP server when the settings name its
 * address. It also covers --suggest-ads, which reports recurring banners without changing the
 * text, and the exit codes for bad input. Each test runs the tool as a child process under
 * ScopedSettings in a TempFolder and compares stdout, stderr and any written file exactly.
 */
#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Has CRLF lines, ASCII-space and ideographic indents, an HTML tag around ad text, and a site
// banner before real text, so each rule source shows in the result.
const QByteArray book = "第一章 开始\r\n"
                        "  他说的话<strong>广告</strong>很多\r\n"
                        "请记住本书首发域名：abc.com。正文\r\n"
                        "　　普通的一行\r\n";

// Gives an empty array when the file cannot be opened.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CleanCommandTest, CleansWithTheSettingsRulesAndTheOnlineList)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), book);
    struct Case {
        QStringList options;
        QString out;
        int count;
    };
    // Cutting the banner takes the online list: with --no-online the banner stays and the count
    // drops from 2 to 1. Both cases turn CRLF into LF and drop the ASCII indent and the tagged ad,
    // but keep the ideographic indent.
    const Case cases[] = {
        {{}, QStringLiteral("第一章 开始\n他说的话很多\n正文\n　　普通的一行\n"), 2},
        {{QStringLiteral("--no-online")},
         QStringLiteral("第一章 开始\n他说的话很多\n请记住本书首发域名：abc.com。正文\n　　普通的一行\n"),
         1},
    };
    for (const Case &c : cases) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("clean"), path} + c.options);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.out);
        // The progress line and the count go to stderr, leaving stdout as the cleaned text alone.
        EXPECT_EQ(result.err, QStringLiteral("正在处理广告文字\n已经处理广告：%1 条\n").arg(c.count));
    }
}

TEST(CleanCommandTest, RulesFileReplacesTheSettingsRulesAndReportGoesToStandardError)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), book);
    // Holds a UTF-8 BOM, a rule with leading spaces and an empty line. The report shows the rule
    // as 他说, so the mark and the indent are stripped, and the empty line is dropped without the
    // note that whitespace-only lines get.
    const QString rules = folder.write(QStringLiteral("rules.txt"), "\xEF\xBB\xBF  他说\r\n\r\n开始\n");
    const QString output = folder.filePath(QStringLiteral("out.txt"));
    const ProcessResult result = runCli({QStringLiteral("clean"), path, QStringLiteral("--rules"), rules,
                                         QStringLiteral("--no-online"), QStringLiteral("--output"), output,
                                         QStringLiteral("--report")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QString());
    // Only the file's two rules apply, so the tagged ad that the settings rules remove stays.
    EXPECT_EQ(
        QString::fromUtf8(readFile(output)),
        QStringLiteral("第一章 \n的话<strong>广告</strong>很多\n请记住本书首发域名：abc.com。正文\n　　普通的一行\n"));
    // Lines are numbered from 1, as toc numbers them.
    EXPECT_EQ(result.err,
              QStringLiteral("正在处理广告文字\n"
                             "=====================\n行号：1\n原文：第一章 开始\n新文：第一章 \nAD：开始\n"
                             "=====================\n行号：2\n原文：  他说的话<strong>广告</strong>很多\n"
                             "新文：的话<strong>广告</strong>很多\nAD：他说\n"
                             "已经处理广告：2 条\n"));
}

// The same two rules in the encodings rule files come in; a line of ideographic spaces would
// strip every indent of the book and is refused with a note.
TEST(CleanCommandTest, RulesFileIsReadInItsEncodingAndBlankRulesAreRefused)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), book);
    // Rule 2 is two ideographic spaces. It is refused with a note naming its line, while the other
    // two rules still cut their text in every encoding.
    const QString ruleText = QStringLiteral("他说\r\n　　\r\n开始\r\n");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf-16le with mark", QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE).encode(ruleText)},
        {"utf-16be with mark", QByteArray("\xFE\xFF") + QStringEncoder(QStringConverter::Utf16BE).encode(ruleText)},
        // GBK: 他说 / two ideographic spaces / 开始
        {"gbk", QByteArray::fromHex("cbfbcbb50d0aa1a1a1a10d0abfaacabc0d0a")},
    };
    for (const Case &c : cases) {
        // The same name is used each round, so each case replaces the previous case's rules file.
        const QString rules = folder.write(QStringLiteral("rules.txt"), c.bytes);
        const ProcessResult result = runCli(
            {QStringLiteral("clean"), path, QStringLiteral("--rules"), rules, QStringLiteral("--no-online")});
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.out,
                  QStringLiteral("第一章 \n的话<strong>广告</strong>很多\n请记住本书首发域名：abc.com。正文\n"
                                 "　　普通的一行\n"))
            << c.name;
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("广告规则第 2 行只有空白字符，已忽略\n"))) << c.name;
        EXPECT_TRUE(result.err.endsWith(QStringLiteral("\n已经处理广告：2 条\n"))) << c.name;
    }
}

TEST(CleanCommandTest, FetchedOnlineListIsUsedWhenAnAddressIsSet)
{
    // Serves a list whose one pattern ends in *; in the book it cuts 本站 and everything after it on
    // that line.
    LocalHttpServer server;
    server.server().Get("/adlist.json", [](const httplib::Request &, httplib::Response &r) {
        r.set_content(R"({"uptime": "1", "list": [{"keyID": "本站", "list": ["本站*"]}]})", "application/json");
    });
    ASSERT_TRUE(server.start());
    // The address in the settings makes clean fetch this list. The banner now stays, so the
    // fetched list is used in place of the one that cut it in the first test.
    ScopedSettings settings("[Web]\nadListUrl=" + server.url(QStringLiteral("/adlist.json")).toUtf8() + "\n");
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), "的正文本站地址\n请记住本书首发域名：abc.com。\n");
    const ProcessResult result = runCli({QStringLiteral("clean"), path});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("的正文\n请记住本书首发域名：abc.com。\n"));
}

TEST(CleanCommandTest, SuggestsTheBannerTheRulesLeaveInsteadOfPrintingTheText)
{
    ScopedSettings settings;
    TempFolder folder;
    QByteArray text;
    // Four chapters carry the same banner with a different number in the domain (7, 14, 21, 28),
    // so only a generalised pattern can match all four.
    for (int chapter = 1; chapter <= 4; ++chapter) {
        text += QStringLiteral("第%1章\n　　他第%1次推开门。青柠文学 qingning%2.com 独家连载！雨停了。\n")
                    .arg(chapter)
                    .arg(chapter * 7)
                    .toUtf8();
    }
    const QString path = folder.write(QStringLiteral("书.txt"), text);
    const QString output = folder.filePath(QStringLiteral("out.txt"));
    const ProcessResult result =
        runCli({QStringLiteral("clean"), path, QStringLiteral("--suggest-ads"), QStringLiteral("--output"), output});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The suggestion is a regular expression with \d+ for the number, optional spaces, and the
    // full-width exclamation mark written as !, followed by its count of 4.
    EXPECT_TRUE(result.out.contains(QStringLiteral("\nre:青柠文学 *qingning\\d+\\.com *独家连载!\n    4 ")))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral(" 2: 青柠文学 qingning7.com 独家连载！\n"))) << result.out.toStdString();
    // Suggesting leaves the text unchanged in the output file.
    EXPECT_EQ(QString::fromUtf8(readFile(output)), QString::fromUtf8(text));
}

TEST(CleanCommandTest, ExitStatusTellsWhatWentWrong)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), book);
    // Latin-1, which is no UTF-8 and holds no Chinese: no encoding is recognised.
    const QString latin1 = folder.write(QStringLiteral("latin1.txt"), "caf\xe9s words\n");
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // Exit 1 covers missing, unreadable or unwritable paths and unknown options; exit 2 is only
    // for text whose encoding cannot be recognised. Every failure prints nothing on stdout and
    // something on stderr.
    const Case cases[] = {
        {{QStringLiteral("clean")}, 1},
        {{QStringLiteral("clean"), folder.filePath(QStringLiteral("missing.txt"))}, 1},
        {{QStringLiteral("clean"), path, QStringLiteral("--rules"), folder.filePath(QStringLiteral("none.txt"))}, 1},
        {{QStringLiteral("clean"), path, QStringLiteral("--output"),
          folder.filePath(QStringLiteral("no/such/out.txt"))},
         1},
        {{QStringLiteral("clean"), path, QStringLiteral("--colour")}, 1},
        {{QStringLiteral("clean"), latin1}, 2},
    };
    for (const Case &c : cases) {
        const ProcessResult result = runCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(result.out, QString()) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
}

} // namespace
