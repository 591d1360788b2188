/*
 * Maps the text of --encoding to a LoadMode after trimming spaces and ignoring letter case; a name
 * it does not know gives nothing, not a default.
 */
#include "cli/EncodingOption.h"

std::optional<LoadMode> parseEncodingOption(const QString &value)
{
    // Trimmed and lowered first, so " UTF-8 " and "Utf8" both reach the UTF8 case.
    const QString name = value.trimmed().toLower();
    if (name == QLatin1String("auto"))
        return LoadMode::Auto;
    if (name == QLatin1String("ansi"))
        return LoadMode::Ansi;
    if (name == QLatin1String("utf8") || name == QLatin1String("utf-8"))
        return LoadMode::UTF8;
    if (name == QLatin1String("unicode"))
        return LoadMode::Unicode;
    if (name == QLatin1String("bigunicode"))
        return LoadMode::BigEndianUnicode;
    return std::nullopt;
}
