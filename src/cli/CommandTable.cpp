/*
 * Holds the fixed table of subcommands and writes the top-level help from it. Each entry stores
 * functions rather than values for its spec and summary, so those texts are built only when asked
 * for, not when the table is built.
 */
#include "cli/CommandTable.h"

#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "text/Version.h"

const QList<CliCommand> &cliCommands()
{
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so findCommand can hand out pointers into it. serve has no spec, so its summary is written
    // here.
    static const QList<CliCommand> commands{
        {QStringLiteral("info"), infoSpec, [] { return infoSpec().summary; }, runInfo},
        {QStringLiteral("toc"), tocSpec, [] { return tocSpec().summary; }, runToc},
        {QStringLiteral("clean"), cleanSpec, [] { return cleanSpec().summary; }, runClean},
        {QStringLiteral("convert"), convertSpec, [] { return convertSpec().summary; }, runConvert, true},
        {QStringLiteral("serve"), nullptr,
         [] { return Cli::tr("Serves the books of a folder to phones and e-readers on the LAN."); }, runServe},
        {QStringLiteral("send"), sendSpec, [] { return sendSpec().summary; }, runSend},
    };
    return commands;
}

// Linear search on the exact name; an unknown name answers nullptr, which the caller must check.
const CliCommand *findCommand(const QString &name)
{
    for (const CliCommand &command : cliCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QString overviewHelp()
{
    QString text = Cli::tr("Quirn %1: plain-text novels into EPUB and MOBI books").arg(GetAppVersion())
        + QLatin1Char('\n') + Cli::tr("usage: %1").arg(QStringLiteral("quirn-cli ") + Cli::tr("COMMAND [ARGUMENTS]"))
        + QLatin1Char('\n')
        + Cli::tr("usage: %1").arg(QStringLiteral("quirn-cli help [") + Cli::tr("COMMAND") + QLatin1Char(']'))
        + QStringLiteral("\n\n") + Cli::tr("Commands:") + QLatin1Char('\n');
    for (const CliCommand &command : cliCommands())
        text += QStringLiteral("  %1").arg(command.name, -9) + command.summary() + QLatin1Char('\n');
    text += QLatin1Char('\n') + Cli::tr("Options:") + QLatin1Char('\n') + QStringLiteral("  -h, --help  ")
        + Cli::tr("Shows this help; after a command, that command's options.") + QLatin1Char('\n')
        + QStringLiteral("  --version   ") + Cli::tr("Prints the version.") + QStringLiteral("\n\n")
        + Cli::tr("Exit codes:") + QLatin1Char('\n');
    // The exit codes listed here are the whole list, not one command's.
    for (const auto &[code, meaning] : exitCodeHelp(allExitCodes()))
        text += QStringLiteral("  %1  ").arg(code) + meaning + QLatin1Char('\n');
    return text;
}
