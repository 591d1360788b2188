#pragma once

// Every subcommand of quirn-cli with what the entry point needs to know about it.

#include "cli/CommandSyntax.h"

#include <QList>
#include <QString>
#include <QStringList>

struct CliCommand {
    QString name;
    // The command's spec; null for a command that parses and explains its options itself.
    CommandSyntax (*spec)() = nullptr;
    QString (*summary)() = nullptr;
    int (*run)(const QStringList &arguments) = nullptr;
    // Drawing text on pictures needs the GUI library, started without a screen.
    bool drawsPictures = false;
};

const QList<CliCommand> &cliCommands();
const CliCommand *findCommand(const QString &name);

// The overview that --help, -h and "help" print: the commands and how to get their help.
QString overviewHelp();
