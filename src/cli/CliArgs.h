#pragma once

#include "cli/CommandSyntax.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Command-line arguments of one subcommand: positional arguments, "--name value" or
// "--name=value" options, and "--name" switches. Unknown options are errors; "-h" and
// "--help" ask for the help.
class CliArgs {
public:
    // The options of spec: those with a value name take a value, the others are switches.
    CliArgs(const QStringList &arguments, const CommandSyntax &spec);
    CliArgs(const QStringList &arguments, const QSet<QString> &valueOptions, const QSet<QString> &switches);

    // Empty when the arguments parsed; otherwise a one-line message.
    const QString &error() const { return m_error; }
    const QStringList &positional() const { return m_positional; }
    bool has(const QString &name) const;
    std::optional<QString> value(const QString &name) const;
    // The exit status when the command must not run: 0 after printing the help for --help, 1
    // after printing the error and the usage line for bad arguments or a count of positional
    // arguments outside the syntax's range. Nothing when the command can run.
    std::optional<int> usageExit(const CommandSyntax &spec) const;
    // The same with a usage text of its own and the range minPositional..maxPositional.
    std::optional<int> usageExit(const QString &usage, qsizetype minPositional, qsizetype maxPositional) const;
    // Options in the order given, for options that must be applied in sequence.
    const QList<std::pair<QString, QString>> &values() const { return m_values; }

private:
    void parse(const QStringList &arguments, const QSet<QString> &valueOptions, const QSet<QString> &switches);

    QString m_error;
    bool m_help = false;
    QStringList m_positional;
    QSet<QString> m_switches;
    QList<std::pair<QString, QString>> m_values;
};
