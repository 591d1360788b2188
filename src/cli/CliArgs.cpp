#include "cli/CliArgs.h"

#include "cli/Console.h"

CliArgs::CliArgs(const QStringList &arguments, const QSet<QString> &valueOptions, const QSet<QString> &switches)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--")) {
            m_positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--help")) {
            m_help = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (switches.contains(name) && equals < 0) {
            m_switches.insert(name);
        } else if (valueOptions.contains(name)) {
            if (equals >= 0) {
                m_values.append({name, argument.mid(equals + 1)});
            } else if (i + 1 < arguments.size()) {
                m_values.append({name, arguments[++i]});
            } else {
                m_error = QStringLiteral("option --%1 needs a value").arg(name);
                return;
            }
        } else {
            m_error = QStringLiteral("unknown option: %1").arg(argument);
            return;
        }
    }
}

bool CliArgs::has(const QString &name) const
{
    return m_switches.contains(name) || value(name).has_value();
}

std::optional<QString> CliArgs::value(const QString &name) const
{
    for (auto it = m_values.crbegin(); it != m_values.crend(); ++it) {
        if (it->first == name)
            return it->second;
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
