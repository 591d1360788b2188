/*
 * Runs the toc command of the command-line program on small texts and checks its printed table of
 * contents, its JSON form, the rule options, chosen encodings, learned heading patterns, rule
 * suggestions, failure messages and advertisement counts. Each test opens a ScopedSettings scope
 * and a TempFolder, writes its input, calls runCli, and compares the exit code, standard output
 * and standard error. Across the cases, exit code 0 is success, 1 is a bad argument or path, and 3
 * is text that cannot be analysed. With --json, a failure keeps the same message and leaves the
 * book array empty.
 */
#include "TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QByteArray novel()
{
    return QStringLiteral(
               "书名\n第一卷 风起\n第一章 开始\n甲\n乙\n第二章 继续\n丙\n丁\n第二卷 云涌\n第三章 结束\n戊\n的\n")
        .toUtf8();
}

TEST(TocCommandTest, PrintsVolumesAndChaptersWithTheirLines)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), novel());
    const ProcessResult result = runCli({QStringLiteral("toc"), path});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              QStringLiteral("卷首 \t1\n"
                             "  前言 \t1\n"
                             "第一卷 风起\t2\n"
                             "  第1章 开始\t3\n"
                             "  第2章 继续\t6\n"
                             "第二卷 云涌\t9\n"
                             "  第3章 结束\t10\n"
                             "3 volumes, 4 chapters\n"));
    // Standard error is no terminal here: one line per stage, no bar.
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("正在加载文件\n"))) << result.err.toStdString();
    // Each stage is announced on a line of its own.
    EXPECT_TRUE(result.err.contains(QStringLiteral("\n正在解析卷章\n")));
    // Neither carriage returns nor '#' appear, so nothing was drawn as a progress bar.
    EXPECT_FALSE(result.err.contains(QLatin1Char('\r')) || result.err.contains(QLatin1Char('#')));

    const ProcessResult json = runCli({QStringLiteral("toc"), path, QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object[QLatin1String("encoding")].toString(), QStringLiteral("UTF8"));
    // The line count matches the twelve lines novel() writes.
    EXPECT_EQ(object[QLatin1String("lines")].toInt(), 12);
    EXPECT_EQ(object[QLatin1String("message")].toString(), QString());
    const QJsonArray book = object[QLatin1String("book")].toArray();
    ASSERT_EQ(book.size(), 3);
    // Titles travel in their EnBase64 form: "第一卷 风起".
    EXPECT_EQ(book[1].toObject()[QLatin1String("juanName")].toString(), QStringLiteral("56ys5LiA5Y23IOmjjui1tw=="));
    // The book's last chapter carries the index 99999.
    EXPECT_EQ(book[2].toObject()[QLatin1String("list")].toArray()[0].toObject()[QLatin1String("index")].toInt(), 99999);
    // The book model's own keys, nothing renamed or added.
    QStringList volumeKeys = book[1].toObject().keys();
    QStringList chapterKeys = book[1].toObject()[QLatin1String("list")].toArray()[0].toObject().keys();
    // Sorting makes the comparison independent of the order the keys come back in.
    volumeKeys.sort();
    chapterKeys.sort();
    EXPECT_EQ(volumeKeys.join(QLatin1Char(',')), QStringLiteral("Page,id,juanName,list,next"));
    EXPECT_EQ(chapterKeys.join(QLatin1Char(',')), QStringLiteral("Page,id,index,item,next,pid"));
}

TEST(TocCommandTest, RuleOptionsChangeTheAnalysis)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), novel());
    const QString separated = folder.write(QStringLiteral("separated.txt"),
                                           QStringLiteral("甲\n-=-\n的\n的\n乙\n-=-\n的\n的\n丙\n-=-\n的\n").toUtf8());
    const QString digits = folder.write(QStringLiteral("digits.txt"),
                                        QStringLiteral("01 一\n的\n02 二\n的\n03 三\n的\n的\n的\n的\n的\n").toUtf8());
    // Each case gives extra arguments and the lines the output must end with.
    const struct {
        QStringList arguments;
        QString lastLines;
    } cases[] = {
        {{QStringLiteral("--volume-mode"), QStringLiteral("none")},
         QStringLiteral("  第3章 结束\t10\n1 volume, 4 chapters\n")},
        {{QStringLiteral("--no-arabic"), QStringLiteral("--volume-mode=forced")},
         QStringLiteral("  第三章 结束\t10\n1 volume, 4 chapters\n")},
        {{QStringLiteral("--chapter-words=卷"), QStringLiteral("--volume-mode=none")},
         QStringLiteral("  第2卷 云涌\t9\n1 volume, 3 chapters\n")},
        {{QStringLiteral("--prune=0|2"), QStringLiteral("--volume-mode=none")},
         QStringLiteral("  第1章 开始\t3\n  第2章 继续\t6\n  第3章 结束\t10\n1 volume, 3 chapters\n")},
        {{QStringLiteral("--title-length= 2 "), QStringLiteral("--volume-title-length=1")},
         QStringLiteral(
             "第1–4章\t1\n  前言 \t1\n  第1章 开始\t3\n  第2章 继续\t6\n  第3章 结束\t10\n1 volume, 4 chapters\n")},
    };
    // With --volume-mode none everything is one volume; --no-arabic keeps 第三章 as written;
    // --chapter-words=卷 turns the volume headings into chapters, so three remain; --prune=0|2
    // drops the 前言 chapter; and with spaces around the number accepted, the title-length case
    // names its one volume by its chapter range 第1–4章.
    for (const auto &c : cases) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("toc"), path} + c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.out.endsWith(c.lastLines)) << result.out.toStdString();
    }
    const ProcessResult separator = runCli({QStringLiteral("toc"), separated, QStringLiteral("--separator=-=-"),
                                            QStringLiteral("--chapter-rule"), QStringLiteral("separator")});
    // Under the separator rule each section's first line becomes a chapter title with a trailing
    // space, and the single volume is named by its range.
    EXPECT_EQ(separator.out, QStringLiteral("第1–3章\t1\n  甲 \t1\n  乙 \t5\n  丙 \t9\n1 volume, 3 chapters\n"));
    const ProcessResult numbered = runCli(
        {QStringLiteral("toc"), digits, QStringLiteral("--chapter-rule=digits"), QStringLiteral("--digits-count=2")});
    // Under the digits rule with two digits, the numbered lines themselves become the titles.
    EXPECT_EQ(numbered.out, QStringLiteral("第1–3章\t1\n  01 一\t1\n  02 二\t3\n  03 三\t5\n1 volume, 3 chapters\n"));
}

TEST(TocCommandTest, EncodingMayNameAnyCodePage)
{
    ScopedSettings settings;
    TempFolder folder;
    // "第一章 開始 … 第三章 結束" in Big5, which the default ANSI code page (GB18030) misreads.
    const QString path = folder.write(QStringLiteral("big5.txt"),
                                      "\xB2\xC4\xA4@\xB3\xB9 \xB6}\xA9l\n\xA5\xD2\n\xA4"
                                      "A\n\xB2\xC4\xA4G\xB3\xB9 \xC4~\xC4\xF2\n\xA4\xFE\n\xA4"
                                      "B\n"
                                      "\xB2\xC4\xA4T\xB3\xB9 \xB5\xB2\xA7\xF4\n\xA5\xB3\n\xA4v\n\xA9\xB0\n");
    const ProcessResult result = runCli(
        {QStringLiteral("toc"), path, QStringLiteral("--encoding=BIG5"), QStringLiteral("--volume-mode=none")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.endsWith(QStringLiteral("  第3章 結束\t7\n1 volume, 3 chapters\n")))
        << result.out.toStdString();
    // A code page name that is not known is a bad argument, exit code 1, not a failed analysis.
    EXPECT_EQ(runCli({QStringLiteral("toc"), path, QStringLiteral("--encoding=no-such-code-page")}).exitCode, 1);
}

// Twelve stories headed 第一卷 … 第十二卷, which the default chapter words miss; when each
// story is headed 第一卷, no numbers in sequence tell the headings from the text either.
QByteArray collection(bool restarting = false)
{
    // Twelve numbers from 一 to 十二; with restarting set, every heading uses the first.
    const QStringList numbers = QStringLiteral("一 二 三 四 五 六 七 八 九 十 十一 十二").split(QLatin1Char(' '));
    QString text = QStringLiteral("书名\n");
    for (const QString &number : numbers) {
        text += QStringLiteral("第%1卷 故事\n").arg(restarting ? numbers.first() : number)
            + QStringLiteral("的一行\n").repeated(6);
    }
    return text.toUtf8();
}

// The hint is said as changes to the options given: never the rules that just failed, nor
// options the command line already has.
TEST(TocCommandTest, HintChangesTheRulesInForce)
{
    ScopedSettings settings;
    TempFolder folder;
    // Two headings are too few for a pattern of their own.
    QString text = QStringLiteral("第一行\n");
    // A first line and two chapters of one heading and six lines each make 15 lines; the hint
    // counts the leading text as a third chapter.
    for (int chapter = 1; chapter <= 2; ++chapter)
        text += QStringLiteral("第%1章 标题\n").arg(chapter) + QStringLiteral("他说的话。\n").repeated(6);
    const QString path = folder.write(QStringLiteral("书.txt"), text.toUtf8());
    // Both option sets fail with exit code 3, and the hint gives only --chapter-rule text,
    // repeating neither the digits rule nor the --digits-count already given.
    const QStringList given[] = {
        {QStringLiteral("--chapter-rule"), QStringLiteral("digits")},
        {QStringLiteral("--chapter-rule"), QStringLiteral("digits"), QStringLiteral("--digits-count"),
         QStringLiteral("99")},
    };
    for (const QStringList &options : given) {
        const ProcessResult toc = runCli(QStringList{QStringLiteral("toc"), path} + options);
        EXPECT_EQ(toc.exitCode, 3);
        EXPECT_TRUE(toc.err.endsWith(QStringLiteral("; try --chapter-rule text (3 chapters in 1 volume)\n")))
            << options.join(QLatin1Char(' ')).toStdString() << toc.err.toStdString();
    }
}

TEST(TocCommandTest, ALearnedHeadingPatternSplitsWhatTheRulesDoNotAndSaysSo)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("集.txt"), collection());
    // The note goes to standard error while the command still succeeds; convert prints the same
    // note prefixed with the file name.
    const QString note = QStringLiteral("no chapter rule matched: chapters split at the heading pattern \"第{一}卷\" "
                                        "learned from the text; to split otherwise give a rule (--chapter-prefix, "
                                        "--chapter-words, --chapter-rule), toc --suggest lists some\n");
    const ProcessResult toc = runCli({QStringLiteral("toc"), path});
    EXPECT_EQ(toc.exitCode, 0) << toc.err.toStdString();
    EXPECT_TRUE(toc.err.endsWith(note)) << toc.err.toStdString();
    EXPECT_TRUE(toc.out.endsWith(QStringLiteral("  第十二卷 故事 \t79\n1 volume, 12 chapters\n"))) << toc.out.toStdString();

    const ProcessResult convert = runCli({QStringLiteral("convert"), path, QStringLiteral("--epub-only"),
                                          QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("out"))});
    EXPECT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    EXPECT_TRUE(convert.err.contains(QStringLiteral("集.txt: ") + note)) << convert.err.toStdString();
}

TEST(TocCommandTest, SuggestsRulesWhenTheRulesFindNoChapter)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("集.txt"), collection(true));
    const QString hint = QStringLiteral(
        "分析卷章失败，卷为0; try --volume-mode none --chapter-words 卷 (12 chapters in 1 volume)\n");

    // With every story headed 第一卷, the analysis finds no volume and the hint proposes treating 卷
    // as a chapter word in a single volume.
    const ProcessResult toc = runCli({QStringLiteral("toc"), path});
    EXPECT_EQ(toc.exitCode, 3);
    EXPECT_TRUE(toc.err.endsWith(hint)) << toc.err.toStdString();
    const ProcessResult convert = runCli({QStringLiteral("convert"), path, QStringLiteral("--epub-only"),
                                          QStringLiteral("--output-dir"), folder.filePath(QStringLiteral("out"))});
    EXPECT_EQ(convert.exitCode, 3);
    EXPECT_TRUE(convert.err.endsWith(hint)) << convert.err.toStdString();

    // With --suggest the command succeeds and prints numbered suggestions, each with its options
    // and a summary line.
    const ProcessResult suggested = runCli({QStringLiteral("toc"), path, QStringLiteral("--suggest")});
    ASSERT_EQ(suggested.exitCode, 0) << suggested.err.toStdString();
    EXPECT_TRUE(suggested.out.startsWith(QStringLiteral("1. --volume-mode none --chapter-words 卷\n"
                                                        "   12 chapters in 1 volume, numbers in sequence, ")))
        << suggested.out.toStdString();
    // Both the first and the last heading of the suggestion read 第1卷 故事, since the numbers
    // restart.
    EXPECT_TRUE(suggested.out.contains(QStringLiteral("\n   第1卷 故事 … 第1卷 故事\n")));

    // The options of a suggestion are ready to use.
    const QStringList options = suggested.out.section(QLatin1Char('\n'), 0, 0).mid(3).split(QLatin1Char(' '));
    const ProcessResult applied = runCli(QStringList{QStringLiteral("toc"), path} + options);
    EXPECT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_TRUE(applied.out.endsWith(QStringLiteral("\n1 volume, 12 chapters\n"))) << applied.out.toStdString();

    // A text of twelve identical lines has no headings, so --suggest itself fails with exit code
    // 3.
    const ProcessResult none = runCli(
        {QStringLiteral("toc"), folder.write(QStringLiteral("plain.txt"), QStringLiteral("的\n").repeated(12).toUtf8()),
         QStringLiteral("--suggest")});
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_TRUE(none.err.endsWith(QStringLiteral("\nno rule setting finds chapters in this text\n")))
        << none.err.toStdString();
}

TEST(TocCommandTest, FailuresAndBadOptions)
{
    ScopedSettings settings;
    TempFolder folder;
    // Latin-1, which is no UTF-8 and holds no Chinese: no encoding is recognised.
    const QString latin1 = folder.write(QStringLiteral("latin1.txt"), "caf\xe9s words\nmore\n");
    const QString shortText = folder.write(QStringLiteral("short.txt"), QStringLiteral("第一章 的\n甲\n").toUtf8());
    const QString noHeadings = folder.write(QStringLiteral("plain.txt"), QStringLiteral("的\n").repeated(12).toUtf8());
    const QString book = folder.write(QStringLiteral("book.txt"), novel());
    // The bytes of an executable serve as input that is not text.
    QFile program(QStringLiteral("/bin/ls"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QString binary = folder.write(QStringLiteral("x.txt"), program.readAll());
    const QString empty = folder.write(QStringLiteral("empty.txt"), QByteArray());
    const QString encodingHint = QStringLiteral(
        "可用 --encoding 指定编码：ansi、utf8、unicode、bigunicode，或 big5、gb18030 等代码页");
    // Each case gives arguments, exit code, the expected tail of standard error (for exit code 1,
    // a part of it) and the JSON message.
    const struct {
        QStringList arguments;
        int exitCode;
        QString err;
        QString jsonMessage;
    } cases[] = {
        {{latin1},
         3,
         QStringLiteral("无法识别TXT编码\r\n%1\n").arg(encodingHint),
         QStringLiteral("无法识别TXT编码\r\n%1").arg(encodingHint)},
        {{binary}, 3, QStringLiteral("不是文本文件\n"), QStringLiteral("不是文本文件")},
        {{empty}, 3, QStringLiteral("文件为空\n"), QStringLiteral("文件为空")},
        {{shortText},
         3,
         QStringLiteral("解析失败,文本的行数低于10行\n"),
         QStringLiteral("解析失败,文本的行数低于10行")},
        {{noHeadings}, 3, QStringLiteral("分析卷章失败，卷为0\n"), QStringLiteral("分析卷章失败，卷为0")},
        {{book, QStringLiteral("--volume-mode=sideways")}, 1, QString(), QString()},
        {{book, QStringLiteral("--title-length=-3")}, 1, QString(), QString()},
        {{book, QStringLiteral("--prune=10")}, 1, QString(), QString()},
        {{book, QStringLiteral("--prune=a|5")}, 1, QString(), QString()},
        {{book, QStringLiteral("--prune=10|99999999999")}, 1, QStringLiteral("out of range"), QString()},
        {{book, QStringLiteral("--title-length=99999999999")}, 1, QStringLiteral("out of range"), QString()},
        {{book, QStringLiteral("--title-length=")}, 1, QStringLiteral("a whole number is needed"), QString()},
        {{book, QStringLiteral("--digits-count"), QStringLiteral(" ")},
         1,
         QStringLiteral("a whole number is needed"),
         QString()},
        {{book, QStringLiteral("--chapter-rule")}, 1, QString(), QString()},
        {{book, QStringLiteral("--frobnicate")}, 1, QString(), QString()},
        {{folder.filePath(QStringLiteral("missing.txt"))}, 1, QStringLiteral(": no such file"), QString()},
        {{folder.path()}, 1, QStringLiteral(": it is a folder"), QString()},
        {{}, 1, QString(), QString()},
    };
    // Every case runs toc with its arguments; cases with exit code 3 are also run again with
    // --json.
    for (const auto &c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("toc")} + c.arguments;
        const ProcessResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << arguments.join(QLatin1Char(' ')).toStdString();
        // Nothing is printed on standard output on any failure.
        EXPECT_TRUE(result.out.isEmpty());
        if (c.exitCode == 3) {
            // The failure message is the last thing on standard error, after the stage lines.
            EXPECT_TRUE(result.err.endsWith(QLatin1Char('\n') + c.err)) << result.err.toStdString();
            // The JSON message is the same text without the trailing newline, and the book array
            // is empty.
            const ProcessResult json = runCli(arguments + QStringList{QStringLiteral("--json")});
            EXPECT_EQ(json.exitCode, 3);
            const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
            EXPECT_EQ(object[QLatin1String("message")].toString(), c.jsonMessage);
            EXPECT_TRUE(object[QLatin1String("book")].toArray().isEmpty());
        } else {
            // Any message; where the case names one, that one.
            EXPECT_FALSE(result.err.isEmpty());
            // An empty expected message is contained in any text, so those cases check only that
            // some message was given.
            EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
        }
    }
}

} // namespace

namespace {

TEST(TocCommandTest, RemovesAdvertisementsUnlessAskedNotTo)
{
    ScopedSettings settings;
    TempFolder folder;
    // Two lines with HTML markup are appended to the novel, and the JSON ads count reports them.
    const QString path = folder.write(
        QStringLiteral("书.txt"),
        novel() + QStringLiteral("正文<a href=x>广告</a>\n的<strong>推荐</strong>\n").toUtf8());
    struct Case {
        QStringList extra;
        int ads;
    };
    // By default both lines count as advertisements; with --no-ads the count is zero.
    for (const Case &c : {Case{{}, 2}, Case{{QStringLiteral("--no-ads")}, 0}}) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("toc"), path, QStringLiteral("--json")}
                                            + c.extra);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
        EXPECT_EQ(object[QLatin1String("ads")].toInt(), c.ads);
        EXPECT_EQ(object[QLatin1String("message")].toString(), QString());
    }
}

} // namespace
