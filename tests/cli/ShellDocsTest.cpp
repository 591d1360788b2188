// The manual page and the bash completion, as man and bash read them.

#include "TestSupport.h"
#include "cli/BashCompletion.h"
#include "cli/CommandTable.h"
#include "cli/ManPage.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs a program to completion, waiting up to 60 seconds, in workingDir, or in the current
// directory when workingDir is empty. LC_ALL=C.UTF-8 makes man and bash handle UTF-8 text, and
// MANWIDTH fixes the width man renders to, so the output does not depend on the terminal.
ProcessResult run(const QString &program, const QStringList &arguments, const QString &workingDir = QString())
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    variables.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(ShellDocsTest, ManPageRendersWithoutWarningsAndNamesEveryOption)
{
    TempFolder folder;
    const QString page = folder.write(QStringLiteral("quirn-cli.1"), cliManPage().toUtf8());
    // -l reads the page from the file and -E UTF-8 sets the output encoding. --warnings sends
    // formatter warnings to stderr, which must stay empty.
    const ProcessResult shown = run(
        QStringLiteral("man"),
        {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"), page});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.err, QString());
    // Every command name must show. For commands with a spec, each option must also show as
    // --name, followed by a space and its value name when it takes a value.
    for (const CliCommand &command : cliCommands()) {
        EXPECT_TRUE(shown.out.contains(command.name)) << command.name.toStdString();
        if (!command.spec)
            continue;
        for (const OptionSpec &option : command.spec().options) {
            const QString entry = QStringLiteral("--") + option.name
                + (option.valueName.isEmpty() ? QString() : QLatin1Char(' ') + option.valueName);
            EXPECT_TRUE(shown.out.contains(entry)) << entry.toStdString();
        }
    }
}

// One completion check; name labels its failures.
struct CompletionCase {
    const char *name;
    QStringList words; // after "quirn-cli"; the last is the word being completed
    QStringList expected;
};

TEST(ShellDocsTest, BashCompletesCommandsOptionsValuesAndFiles)
{
    TempFolder folder;
    const QString script = folder.write(QStringLiteral("quirn-cli.bash"), cliBashCompletion().toUtf8());
    // The books folder and the four files give the file-completing cases something to offer and
    // something to leave out.
    QDir(folder.path()).mkdir(QStringLiteral("books"));
    for (const QString &name : {QStringLiteral("novel.txt"), QStringLiteral("cover.jpg"), QStringLiteral("b2.EPUB"),
                                QStringLiteral("b1.azw3")})
        folder.write(name, "x");

    // The expected lists are sorted, just as the shell command sorts the replies. Arguments of
    // info offer texts and folders but not the picture. send offers ebooks, with b2.EPUB showing
    // that extensions match in any case, plus folders. After "epub," the remaining format lists
    // are offered, and a free-text value offers nothing.
    const QList<CompletionCase> cases{
        {"command", {QStringLiteral("con")}, {QStringLiteral("convert")}},
        {"help topic",
         {QStringLiteral("help"), QStringLiteral("c")},
         {QStringLiteral("clean"), QStringLiteral("convert")}},
        {"option", {QStringLiteral("convert"), QStringLiteral("--enc")}, {QStringLiteral("--encoding")}},
        {"encoding",
         {QStringLiteral("toc"), QStringLiteral("--encoding"), QStringLiteral("b")},
         {QStringLiteral("big5"), QStringLiteral("bigunicode")}},
        {"choice",
         {QStringLiteral("convert"), QStringLiteral("--volume-mode"), QStringLiteral("f")},
         {QStringLiteral("forced"), QStringLiteral("from-chapters")}},
        {"folder value",
         {QStringLiteral("convert"), QStringLiteral("--output-dir"), QString()},
         {QStringLiteral("books")}},
        {"picture value",
         {QStringLiteral("convert"), QStringLiteral("--cover"), QStringLiteral("co")},
         {QStringLiteral("cover.jpg")}},
        {"texts and folders",
         {QStringLiteral("info"), QString()},
         {QStringLiteral("books"), QStringLiteral("novel.txt")}},
        {"format lists",
         {QStringLiteral("convert"), QStringLiteral("--formats"), QStringLiteral("epub,")},
         {QStringLiteral("epub,azw3"), QStringLiteral("epub,mobi"), QStringLiteral("epub,mobi,azw3")}},
        {"books to send",
         {QStringLiteral("send"), QString()},
         {QStringLiteral("b1.azw3"), QStringLiteral("b2.EPUB"), QStringLiteral("books")}},
        {"free text", {QStringLiteral("convert"), QStringLiteral("--title"), QString()}, {}},
    };
    for (const CompletionCase &test : cases) {
        QStringList words{QStringLiteral("quirn-cli")};
        words += test.words;
        QString quoted;
        for (const QString &word : words)
            quoted += QStringLiteral(" '") + word + QLatin1Char('\'');
        // Each word is single-quoted into COMP_WORDS, and COMP_CWORD points at the last word, as
        // bash sets them before calling _quirn_cli. An empty last word means a new argument is
        // being completed.
        const QString command = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _quirn_cli; "
                                               "printf '%s\\n' \"${COMPREPLY[@]}\" | sort")
                                    .arg(script, quoted)
                                    .arg(words.size() - 1);
        // Runs inside the temporary folder so that file names complete relative to it.
        const ProcessResult completed = run(QStringLiteral("bash"), {QStringLiteral("-c"), command}, folder.path());
        EXPECT_EQ(completed.err, QString()) << test.name;
        // With no replies, printf still prints one empty line. SkipEmptyParts drops that line, so
        // the free-text case compares as an empty list.
        EXPECT_EQ(completed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), test.expected) << test.name;
    }
}

} // namespace
