/*
 * Describes --formats and --azw3 for help and completion, and folds --formats, --azw3 and
 * --epub-only into the book choices already in run, which come from the settings.
 */
#include "cli/FormatOptions.h"

#include "cli/CliText.h"
#include "core/BookFormats.h"

OptionSpec formatsOptionSpec()
{
    return {QStringLiteral("formats"), Cli::tr("LIST"),
            Cli::tr("The books to leave, separated by commas: epub, mobi and azw3 (default: key formats of section "
                    "system in the settings, epub,mobi). The EPUB is always made first and removed at the end when "
                    "epub is not listed."),
            ValueKind::Text,
            // Every list in the usual order, for completion.
            {QStringLiteral("epub"), QStringLiteral("mobi"), QStringLiteral("azw3"), QStringLiteral("epub,mobi"),
             QStringLiteral("epub,azw3"), QStringLiteral("mobi,azw3"), QStringLiteral("epub,mobi,azw3")}};
}

OptionSpec azw3OptionSpec()
{
    return {QStringLiteral("azw3"), QString(),
            Cli::tr("Also writes TITLE.azw3, the Kindle book with the chosen typography as a style sheet.")};
}

// Order matters: the parsed list is assigned to run first, --azw3 then adds AZW3 on top of it, and
// --epub-only, allowed only alone, overrides everything. Example: --formats epub --azw3 leaves
// EPUB and AZW3.
QString applyFormatOptions(const CliArgs &args, TRunPram &run)
{
    const bool epubOnly = args.has(QStringLiteral("epub-only"));
    const bool azw3 = args.has(QStringLiteral("azw3"));
    const std::optional<QString> list = args.value(QStringLiteral("formats"));
    // Checked before anything is applied, so on this error, as on a bad list, run is left as it
    // was.
    if (epubOnly && (azw3 || list))
        return Cli::tr("--epub-only excludes --formats and --azw3");
    if (list) {
        const std::optional<TRunPram> formats = parseBookFormats(*list, run);
        if (!formats)
            return Cli::tr("--formats takes a list of epub, mobi and azw3, such as epub,mobi,azw3; not %1").arg(*list);
        // The list replaces the whole choice, not just the formats it names.
        run = *formats;
    }
    if (azw3)
        run.MakeAzw3 = true;
    if (epubOnly) {
        run.SaveEpup = true;
        run.MakeMobi = false;
        run.MakeAzw3 = false;
    }
    return QString();
}
