#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QByteArray novel()
{
    return QStringLiteral("书名\n第一卷 风起\n第一章 开始\n甲\n乙\n第二章 继续\n丙\n丁\n第二卷 云涌\n第三章 结束\n戊\n的\n")
        .toUtf8();
}

TEST(TocCommandTest, PrintsVolumesAndChaptersWithTheirLines)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), novel());
    const ProcessResult result = runCli({QStringLiteral("toc"), path});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("卷首 \t1\n"
                                         "  前言 \t1\n"
                                         "第一卷 风起\t2\n"
                                         "  第1章 开始\t3\n"
                                         "  第2章 继续\t6\n"
                                         "第二卷 云涌\t9\n"
                                         "  第3章 结束\t10\n"
                                         "3 volumes, 4 chapters\n"));
    EXPECT_TRUE(result.err.isEmpty()) << "no progress drawn when standard error is no terminal";

    const ProcessResult json = runCli({QStringLiteral("toc"), path, QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object[QLatin1String("encoding")].toString(), QStringLiteral("UTF8"));
    EXPECT_EQ(object[QLatin1String("lines")].toInt(), 12);
    EXPECT_EQ(object[QLatin1String("message")].toString(), QString());
    const QJsonArray book = object[QLatin1String("book")].toArray();
    ASSERT_EQ(book.size(), 3);
    // Titles travel in their EnBase64 form: "第一卷 风起".
    EXPECT_EQ(book[1].toObject()[QLatin1String("juanName")].toString(), QStringLiteral("56ys5LiA5Y23IOmjjui1tw=="));
    EXPECT_EQ(book[2].toObject()[QLatin1String("list")].toArray()[0].toObject()[QLatin1String("index")].toInt(), 99999);
}

TEST(TocCommandTest, RuleOptionsChangeTheAnalysis)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("书.txt"), novel());
    const QString separated = folder.write(
        QStringLiteral("separated.txt"),
        QStringLiteral("甲\n-=-\n的\n的\n乙\n-=-\n的\n的\n丙\n-=-\n的\n").toUtf8());
    const QString digits = folder.write(QStringLiteral("digits.txt"),
                                        QStringLiteral("01 一\n的\n02 二\n的\n03 三\n的\n的\n的\n的\n的\n").toUtf8());
    const struct {
        QStringList arguments;
        QString lastLines;
    } cases[] = {
        {{QStringLiteral("--volume-mode"), QStringLiteral("none")}, QStringLiteral("  第3章 结束\t10\n1 volumes, 4 chapters\n")},
        {{QStringLiteral("--no-arabic"), QStringLiteral("--volume-mode=forced")},
         QStringLiteral("  第三章 结束\t10\n1 volumes, 4 chapters\n")},
        {{QStringLiteral("--chapter-words=卷"), QStringLiteral("--volume-mode=none")},
         QStringLiteral("  第2卷 云涌\t9\n1 volumes, 3 chapters\n")},
        {{QStringLiteral("--prune=0|2"), QStringLiteral("--volume-mode=none")},
         QStringLiteral("  第1章 开始\t3\n  第2章 继续\t6\n  第3章 结束\t10\n1 volumes, 3 chapters\n")},
        {{QStringLiteral("--title-length= 2 "), QStringLiteral("--volume-title-length=1")},
         QStringLiteral("第1卷\t1\n  前言 \t1\n  第1章 开始\t3\n  第2章 继续\t6\n  第3章 结束\t10\n1 volumes, 4 chapters\n")},
    };
    for (const auto &c : cases) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("toc"), path} + c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.out.endsWith(c.lastLines)) << result.out.toStdString();
    }
    const ProcessResult separator = runCli({QStringLiteral("toc"), separated, QStringLiteral("--separator=-=-"),
                                            QStringLiteral("--chapter-rule"), QStringLiteral("separator")});
    EXPECT_EQ(separator.out, QStringLiteral("第1卷\t1\n  甲 \t1\n  乙 \t5\n  丙 \t9\n1 volumes, 3 chapters\n"));
    const ProcessResult numbered = runCli({QStringLiteral("toc"), digits, QStringLiteral("--chapter-rule=digits"),
                                           QStringLiteral("--digits-count=2")});
    EXPECT_EQ(numbered.out, QStringLiteral("第1卷\t1\n  01 一\t1\n  02 二\t3\n  03 三\t5\n1 volumes, 3 chapters\n"));
}

TEST(TocCommandTest, FailuresAndBadOptions)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString english = folder.write(QStringLiteral("english.txt"), "plain words\nmore\n");
    const QString shortText = folder.write(QStringLiteral("short.txt"), QStringLiteral("第一章 的\n甲\n").toUtf8());
    const QString noHeadings =
        folder.write(QStringLiteral("plain.txt"), QStringLiteral("的\n").repeated(12).toUtf8());
    const QString book = folder.write(QStringLiteral("book.txt"), novel());
    const QString encodingHint = QStringLiteral("可用 --encoding 指定编码：ansi、utf8、unicode 或 bigunicode");
    const struct {
        QStringList arguments;
        int exitCode;
        QString err;
        QString jsonMessage;
    } cases[] = {
        {{english}, 3, QStringLiteral("无法识别TXT编码\r\n%1\n").arg(encodingHint),
         QStringLiteral("无法识别TXT编码\r\n%1").arg(encodingHint)},
        {{shortText}, 3, QStringLiteral("解析失败,文本的行数低于10行\n"), QStringLiteral("解析失败,文本的行数低于10行-but")},
        {{noHeadings}, 3, QStringLiteral("分析卷章失败，卷为0\n"), QStringLiteral("分析卷章失败，卷为0-but")},
        {{book, QStringLiteral("--volume-mode=sideways")}, 1, QString(), QString()},
        {{book, QStringLiteral("--title-length=-3")}, 1, QString(), QString()},
        {{book, QStringLiteral("--prune=10")}, 1, QString(), QString()},
        {{book, QStringLiteral("--prune=a|5")}, 1, QString(), QString()},
        {{book, QStringLiteral("--prune=10|99999999999")}, 1, QStringLiteral("out of range"), QString()},
        {{book, QStringLiteral("--title-length=99999999999")}, 1, QStringLiteral("out of range"), QString()},
        {{book, QStringLiteral("--title-length=")}, 1, QStringLiteral("a whole number is needed"), QString()},
        {{book, QStringLiteral("--digits-count"), QStringLiteral(" ")}, 1, QStringLiteral("a whole number is needed"),
         QString()},
        {{book, QStringLiteral("--chapter-rule")}, 1, QString(), QString()},
        {{book, QStringLiteral("--frobnicate")}, 1, QString(), QString()},
        {{folder.filePath(QStringLiteral("missing.txt"))}, 1, QStringLiteral(": no such file"), QString()},
        {{folder.path()}, 1, QStringLiteral(": it is a folder"), QString()},
        {{}, 1, QString(), QString()},
    };
    for (const auto &c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("toc")} + c.arguments;
        const ProcessResult result = runCli(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        if (c.exitCode == 3) {
            EXPECT_EQ(result.err, c.err);
            const ProcessResult json = runCli(arguments + QStringList{QStringLiteral("--json")});
            EXPECT_EQ(json.exitCode, 3);
            const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
            EXPECT_EQ(object[QLatin1String("message")].toString(), c.jsonMessage);
            EXPECT_TRUE(object[QLatin1String("book")].toArray().isEmpty());
        } else {
            // Any message; where the case names one, that one.
            EXPECT_FALSE(result.err.isEmpty());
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
    const QString path = folder.write(
        QStringLiteral("书.txt"),
        novel() + QStringLiteral("正文<a href=x>广告</a>\n的<strong>推荐</strong>\n").toUtf8());
    struct Case {
        QStringList extra;
        int ads;
    };
    for (const Case &c : {Case{{}, 2}, Case{{QStringLiteral("--no-ads")}, 0}}) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("toc"), path, QStringLiteral("--json")} + c.extra);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
        EXPECT_EQ(object[QLatin1String("ads")].toInt(), c.ads);
        EXPECT_EQ(object[QLatin1String("message")].toString(), QString());
    }
}

} // namespace
