/*
 * Writes a command's usage line and full help from its CommandSyntax, so the help lists exactly
 * the options the spec declares. Multi-line paragraphs are indented line by line: option help by
 * six spaces under a two-space option line, section bodies by two.
 */
#include "cli/CommandSyntax.h"

#include "cli/CliText.h"

namespace {

const QString indent = QStringLiteral("  ");
const QString helpIndent = QStringLiteral("      ");

// Prefixes each line and ends each with a newline, leaving empty lines without trailing spaces:
// "a\n\nb" with two spaces gives "  a\n\n  b\n".
QString indented(const QString &paragraph, const QString &prefix)
{
    QString text;
    for (const QString &line : paragraph.split(QLatin1Char('\n')))
        text += line.isEmpty() ? QStringLiteral("\n") : prefix + line + QLatin1Char('\n');
    return text;
}

} // namespace

QString usageLine(const CommandSyntax &spec)
{
    QString command = QStringLiteral("quirn-cli ") + spec.name;
    if (!spec.arguments.isEmpty())
        command += QLatin1Char(' ') + spec.arguments;
    // [OPTIONS] appears only when the spec declares options.
    if (!spec.options.isEmpty())
        command += QLatin1Char(' ') + Cli::tr("[OPTIONS]");
    return Cli::tr("usage: %1").arg(command) + QLatin1Char('\n');
}

QString helpText(const CommandSyntax &spec)
{
    QString text = usageLine(spec) + QLatin1Char('\n') + spec.description + QLatin1Char('\n');
    if (!spec.options.isEmpty()) {
        text += QLatin1Char('\n') + Cli::tr("Options:") + QLatin1Char('\n');
        for (const OptionSpec &option : spec.options) {
            text += indent + QStringLiteral("--") + option.name;
            if (!option.valueName.isEmpty())
                text += QLatin1Char(' ') + option.valueName;
            text += QLatin1Char('\n') + indented(option.help, helpIndent);
        }
        // The -h/--help entry is written last, and only under a non-empty option list.
        text += indent + QStringLiteral("-h, --help\n") + helpIndent + Cli::tr("Shows this help.") + QLatin1Char('\n');
    }
    for (const auto &[title, body] : spec.sections)
        text += QLatin1Char('\n') + title + QLatin1Char('\n') + indented(body, indent);
    if (!spec.exitCodes.isEmpty()) {
        text += QLatin1Char('\n') + Cli::tr("Exit codes:") + QLatin1Char('\n');
        for (const auto &[code, meaning] : spec.exitCodes)
            text += indent + QString::number(code) + QStringLiteral("  ") + meaning + QLatin1Char('\n');
    }
    return text;
}
