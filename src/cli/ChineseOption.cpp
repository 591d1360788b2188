/*
 * Builds the --chinese option from the list of known conversions, and turns its value into a
 * ChineseConversion, leaving the settings' choice in place when the option is absent.
 */
#include "cli/ChineseOption.h"

#include "cli/CliText.h"

OptionSpec chineseOptionSpec()
{
    QStringList names;
    // The choices come from chineseConversions itself, so the listed names and the names in the
    // error message match what chineseConversionFromName accepts.
    for (const ChineseConversion conversion : chineseConversions())
        names.append(chineseConversionName(conversion));
    return {QStringLiteral("chinese"), Cli::tr("MODE"),
            Cli::tr("Converts the book between simplified and traditional characters: none, t2s (traditional to "
                    "simplified), s2t (simplified to traditional), s2tw and s2twp (to Taiwan's characters, s2twp "
                    "with Taiwanese phrases), tw2s and tw2sp (from Taiwan's, tw2sp with mainland phrases), s2hk and "
                    "hk2s (to and from Hong Kong's). The text is analysed as read. Default: key chineseConversion "
                    "of section system in the settings, none."),
            ValueKind::Text, names};
}

QString applyChineseOption(const CliArgs &args, ChineseConversion &conversion)
{
    const std::optional<QString> value = args.value(QStringLiteral("chinese"));
    if (!value)
        return QString();
    // An unknown name leaves conversion untouched and only answers the message.
    const std::optional<ChineseConversion> named = chineseConversionFromName(*value);
    if (!named)
        return Cli::tr("unknown --chinese mode %1; use one of: %2")
            .arg(*value, chineseOptionSpec().choices.join(QStringLiteral(", ")));
    conversion = *named;
    return QString();
}
