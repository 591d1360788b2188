/*
 * Splits a command's arguments into help, switches, option values and positional arguments, using
 * either a CommandSyntax table or explicit name sets. usageExit then decides whether the command
 * stops with help or a usage error before doing its work. Parsing stops at the first error and
 * keeps it for usageExit.
 */
#include "cli/CliArgs.h"

#include "cli/CliText.h"
#include "cli/Console.h"

CliArgs::CliArgs(const QStringList &arguments, const CommandSyntax &spec)
{
    QSet<QString> valueOptions;
    QSet<QString> switches;
    for (const OptionSpec &option : spec.options)
        (option.valueName.isEmpty() ? switches : valueOptions).insert(option.name);
    parse(arguments, valueOptions, switches);
}

CliArgs::CliArgs(const QStringList &arguments, const QSet<QString> &valueOptions, const QSet<QString> &switches)
{
    parse(arguments, valueOptions, switches);
}

void CliArgs::parse(const QStringList &arguments, const QSet<QString> &valueOptions, const QSet<QString> &switches)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Help is noted wherever it stands and parsing goes on; usageExit shows the help even if
        // an error follows.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            m_help = true;
            continue;
        }
        // Anything not starting with --, such as - or -x, is positional, and so is -- itself;
        // options after -- are still parsed as options.
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--")) {
            m_positional.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // For --font=a.ttf, equals is 6 and mid(2, 4) gives font.
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        // A switch written with =value is not taken as a switch; unless it is also a value option,
        // it is reported as unknown.
        if (switches.contains(name) && equals < 0) {
            m_switches.insert(name);
        } else if (valueOptions.contains(name)) {
            if (equals >= 0) {
                m_values.append({name, argument.mid(equals + 1)});
            } else if (i + 1 < arguments.size()) {
                m_values.append({name, arguments[++i]});
            } else {
                m_error = Cli::tr("option --%1 needs a value").arg(name);
                return;
            }
        } else {
            m_error = Cli::tr("unknown option: %1").arg(argument);
            return;
        }
    }
}

bool CliArgs::has(const QString &name) const { return m_switches.contains(name) || value(name).has_value(); }

std::optional<QString> CliArgs::value(const QString &name) const
{
    // Searching from the end makes the last occurrence of a repeated option win.
    for (auto it = m_values.crbegin(); it != m_values.crend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return std::nullopt;
}

std::optional<int> CliArgs::usageExit(const CommandSyntax &spec) const
{
    // Help takes precedence over errors and exits with 0; parse errors and wrong counts exit with
    // 1.
    if (m_help) {
        printOut(helpText(spec));
        return 0;
    }
    const QString more = Cli::tr("Run \"quirn-cli help %1\" for every option.").arg(spec.name) + QLatin1Char('\n');
    if (!m_error.isEmpty()) {
        printErr(m_error + QLatin1Char('\n') + usageLine(spec) + more);
        return 1;
    }
    if (m_positional.size() < spec.minPositional || m_positional.size() > spec.maxPositional) {
        printErr(usageLine(spec) + more);
        return 1;
    }
    return std::nullopt;
}

std::optional<int> CliArgs::usageExit(const QString &usage, qsizetype minPositional, qsizetype maxPositional) const
{
    if (m_help) {
        printOut(usage);
        return 0;
    }
    if (!m_error.isEmpty()) {
        printErr(m_error + QLatin1Char('\n') + usage);
        return 1;
    }
    if (m_positional.size() < minPositional || m_positional.size() > maxPositional) {
        printErr(usage);
        return 1;
    }
    return std::nullopt;
}
