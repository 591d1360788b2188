/*
 * Checks the command-line help against the command table and the argument parser. For every
 * command with a syntax spec, each option must appear in its help text, carry more than 20
 * characters of explanation, and parse with or without a value exactly as its value name says.
 * Help for each command must be the same via help, --help and -h, exit 0, and the overview must
 * list every command. The last test runs the tool under several locale variables and expects the
 * tool's own messages to follow them while the load stages and the analysis message stay Chinese.
 */
#include "TestSupport.h"
#include "cli/CliArgs.h"
#include "cli/CommandTable.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpTest, EveryOptionACommandParsesIsExplainedInItsHelp)
{
    for (const CliCommand &command : cliCommands()) {
        // A command without a spec has no options to check.
        if (!command.spec)
            continue;
        const CommandSyntax spec = command.spec();
        const QString help = helpText(spec);
        for (const OptionSpec &option : spec.options) {
            const QString name = QStringLiteral("--") + option.name;
            // The name must be followed by a newline or a blank, so a shorter option name cannot
            // pass by being a prefix of a longer one.
            EXPECT_TRUE(help.contains(name + QLatin1Char('\n')) || help.contains(name + QLatin1Char(' ')))
                << command.name.toStdString() << ' ' << name.toStdString();
            EXPECT_GT(option.help.size(), 20) << name.toStdString();
            // The parser takes exactly what the help shows: a value after a value name, none after a switch.
            QStringList arguments{name};
            // An option with a value name takes a value, so a placeholder follows as a separate
            // argument; a switch gets none.
            if (!option.valueName.isEmpty())
                arguments.append(QStringLiteral("x"));
            EXPECT_TRUE(CliArgs(arguments, spec).error().isEmpty()) << name.toStdString();
            // The name=x form must parse only for an option that takes a value; for a switch the
            // same form must produce an error.
            EXPECT_EQ(CliArgs({name + QStringLiteral("=x")}, spec).error().isEmpty(), !option.valueName.isEmpty())
                << name.toStdString();
        }
    }
}

TEST(HelpTest, HelpOfEveryCommandThreeWaysWithExitZero)
{
    for (const CliCommand &command : cliCommands()) {
        // The output of help with the command's name is the reference the other two forms are
        // compared against.
        const ProcessResult viaHelp = runCli({QStringLiteral("help"), command.name});
        EXPECT_EQ(viaHelp.exitCode, 0) << command.name.toStdString();
        EXPECT_TRUE(viaHelp.out.contains(QStringLiteral("quirn-cli ") + command.name)) << viaHelp.out.toStdString();
        for (const QString &flag : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const ProcessResult direct = runCli({command.name, flag});
            EXPECT_EQ(direct.exitCode, 0) << command.name.toStdString() << ' ' << flag.toStdString();
            EXPECT_EQ(direct.out, viaHelp.out) << command.name.toStdString() << ' ' << flag.toStdString();
            // Asking for help is not an error, so nothing goes to stderr.
            EXPECT_TRUE(direct.err.isEmpty()) << direct.err.toStdString();
        }
    }
    // The overview, reached three ways, must list every command indented by two blanks and
    // followed by a blank, and explain the exit codes.
    for (const QStringList &arguments : {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("-h")},
                                         QStringList{QStringLiteral("help")}}) {
        const ProcessResult overview = runCli(arguments);
        EXPECT_EQ(overview.exitCode, 0);
        for (const CliCommand &command : cliCommands())
            EXPECT_TRUE(overview.out.contains(QStringLiteral("  ") + command.name + QLatin1Char(' ')))
                << command.name.toStdString();
        EXPECT_TRUE(overview.out.contains(QStringLiteral("Exit codes:")));
    }
    // An unknown name after help exits with 1 and names the command in the error.
    const ProcessResult unknown = runCli({QStringLiteral("help"), QStringLiteral("frobnicate")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown command: frobnicate")));
}

TEST(HelpTest, HelpCarriesEncodingsRulesFileAndExitCodes)
{
    // The clean help documents the rules file, including an example with markup; the convert help
    // must name the encodings, exit codes, --volume-mode and the expected file name pattern.
    const ProcessResult clean = runCli({QStringLiteral("help"), QStringLiteral("clean")});
    EXPECT_TRUE(clean.out.contains(QStringLiteral("Rules file:")));
    EXPECT_TRUE(clean.out.contains(QStringLiteral("<strong>*</strong>")));
    const ProcessResult convert = runCli({QStringLiteral("convert"), QStringLiteral("--help")});
    for (const QString &text : {QStringLiteral("bigunicode"), QStringLiteral("UTF-16BE"), QStringLiteral("GB18030"),
                                QStringLiteral("AnsiCodePage"), QStringLiteral("Exit codes:"),
                                QStringLiteral("--volume-mode"), QStringLiteral("《书名》作者：某某.txt")})
        EXPECT_TRUE(convert.out.contains(text)) << text.toStdString();
}

TEST(HelpTest, OwnMessagesFollowTheLocaleAndEngineMessagesStayChinese)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString missing = folder.filePath(QStringLiteral("missing.txt"));
    // Only two lines, so loading it triggers the analysis's fewer-than-10-lines failure checked at
    // the end of each case.
    const QString shortText = folder.write(QStringLiteral("short.txt"), QStringLiteral("第一章 的\n甲\n").toUtf8());
    // Each case gives an environment and the expected start of three messages; the LANGUAGE case
    // expects its zh_CN entry to win over LANG=C.UTF-8.
    struct Case {
        const char *name;
        QStringList environment;
        QString cannotRead;
        QString usage;
        QString volumes;
    } const cases[] = {
        {"English by default",
         {},
         QStringLiteral("cannot read "),
         QStringLiteral("usage: quirn-cli toc"),
         QStringLiteral("1 volume, ")},
        {"simplified Chinese",
         {QStringLiteral("LC_ALL=zh_CN.UTF-8")},
         QStringLiteral("无法读取 "),
         QStringLiteral("用法：quirn-cli toc"),
         QStringLiteral("1 卷，")},
        {"any Chinese locale",
         {QStringLiteral("LC_ALL"), QStringLiteral("LANG=zh_TW.UTF-8")},
         QStringLiteral("无法读取 "),
         QStringLiteral("用法：quirn-cli toc"),
         QStringLiteral("1 卷，")},
        {"LANGUAGE first",
         {QStringLiteral("LC_ALL"), QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LANGUAGE=zh_CN:en")},
         QStringLiteral("无法读取 "),
         QStringLiteral("用法：quirn-cli toc"),
         QStringLiteral("1 卷，")},
    };
    TempFolder books;
    // Ten lines with three chapter headings, enough to pass analysis, so toc with
    // --volume-mode=none ends with a count of one volume and three chapters.
    const QString book = books.write(
        QStringLiteral("书.txt"),
        QStringLiteral("第一章 开始\n甲\n乙\n第二章 继续\n丙\n丁\n第三章 结束\n戊\n的\n己\n").toUtf8());
    for (const Case &c : cases) {
        // A missing file makes info exit 1 with a localized "cannot read" message.
        const ProcessResult read = runCli({QStringLiteral("info"), missing}, QString(), c.environment);
        EXPECT_EQ(read.exitCode, 1) << c.name;
        EXPECT_TRUE(read.err.startsWith(c.cannotRead)) << c.name << read.err.toStdString();
        EXPECT_TRUE(
            runCli({QStringLiteral("toc"), QStringLiteral("-h")}, QString(), c.environment).out.startsWith(c.usage))
            << c.name;
        const ProcessResult toc = runCli({QStringLiteral("toc"), book, QStringLiteral("--volume-mode=none")}, QString(),
                                         c.environment);
        // Only the case with an empty environment is English, so the chapter word is chosen by
        // that.
        EXPECT_TRUE(toc.out.endsWith(
            c.volumes + (c.environment.isEmpty() ? QStringLiteral("3 chapters\n") : QStringLiteral("3 章\n"))))
            << c.name << toc.out.toStdString();
        // The stages and the analysis's own message are the same in every locale.
        EXPECT_EQ(runCli({QStringLiteral("toc"), shortText}, QString(), c.environment).err,
                  QStringLiteral("正在加载文件\n解析失败,文本的行数低于10行\n"))
            << c.name;
    }
}

} // namespace
