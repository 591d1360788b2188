/*
 * Converts between a comma-separated format list and the three output flags of a TRunPram, leaving
 * its other fields as they were given.
 */
#include "core/BookFormats.h"

#include <QStringList>

std::optional<TRunPram> parseBookFormats(const QString &list, TRunPram run)
{
    // The flags are cleared first, so the list replaces the earlier choice. For example, " EPUB,
    // ,mobi" sets SaveEpup and MakeMobi, and both "" and "," give nullopt.
    run.SaveEpup = run.MakeMobi = run.MakeAzw3 = false;
    bool any = false;
    for (const QString &item : list.split(QLatin1Char(','))) {
        const QString name = item.trimmed().toLower();
        if (name.isEmpty())
            continue;
        if (name == QLatin1String("epub"))
            run.SaveEpup = true;
        else if (name == QLatin1String("mobi"))
            run.MakeMobi = true;
        else if (name == QLatin1String("azw3"))
            run.MakeAzw3 = true;
        else
            return std::nullopt;
        any = true;
    }
    if (!any)
        return std::nullopt;
    return run;
}

QString bookFormatsText(const TRunPram &run)
{
    QStringList names;
    // With no other book the EPUB stays whatever was asked.
    if (run.SaveEpup || (!run.MakeMobi && !run.MakeAzw3))
        names.append(QStringLiteral("epub"));
    if (run.MakeMobi)
        names.append(QStringLiteral("mobi"));
    if (run.MakeAzw3)
        names.append(QStringLiteral("azw3"));
    return names.join(QLatin1Char(','));
}
