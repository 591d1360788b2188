/*
 * Describes --reflow for help and completion, sets the mode from it over the settings' mode, and
 * words the note on how many lines rejoining saved.
 */
#include "cli/ReflowOption.h"

#include "cli/CliText.h"

OptionSpec reflowOptionSpec()
{
    return {QStringLiteral("reflow"), Cli::tr("MODE"),
            Cli::tr("Rejoins the lines of a hard-wrapped text (every paragraph broken into lines of one width) into "
                    "paragraphs, at blank lines, indented lines and lines that end short of the width; chapter "
                    "headings stay lines of their own. auto does it when the text looks hard-wrapped, on always, off "
                    "never. Default: key reflow of section system in the settings, auto."),
            ValueKind::Text,
            {reflowModeName(ReflowMode::Auto), reflowModeName(ReflowMode::On), reflowModeName(ReflowMode::Off)}};
}

QString applyReflowOption(const CliArgs &args, ReflowMode &mode)
{
    const std::optional<QString> value = args.value(QStringLiteral("reflow"));
    if (!value)
        return QString();
    const std::optional<ReflowMode> named = reflowModeFromName(*value);
    if (!named)
        return Cli::tr("unknown --reflow mode %1; use one of: %2")
            .arg(*value, reflowOptionSpec().choices.join(QStringLiteral(", ")));
    mode = *named;
    return QString();
}

QString rejoinedLinesNote(qsizetype fewerLines)
{
    // When nothing was rejoined there is no note at all, rather than a line saying 0.
    if (fewerLines == 0)
        return QString();
    return Cli::tr("hard-wrapped text: %1 lines fewer after rejoining paragraphs (see --reflow)").arg(fewerLines)
        + QLatin1Char('\n');
}
