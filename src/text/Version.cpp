/*
 * Compares dotted version strings part by part as numbers, after a quick equality test on the
 * trimmed texts.
 */
#include "text/Version.h"

#include <QStringList>

namespace {

// A part beyond the list reads as "0", and leading spaces are dropped before the number is parsed.
QString versionPart(const QStringList &parts, qsizetype index)
{
    if (index >= parts.size())
        return QStringLiteral("0");
    QString part = parts[index];
    qsizetype blanks = 0;
    while (blanks < part.size() && part[blanks] == QLatin1Char(' '))
        ++blanks;
    return part.mid(blanks);
}

} // namespace

QString GetAppVersion() { return QStringLiteral(QUIRN_VERSION); }

bool IsNewVersion(const QString &text, const QString &own)
{
    if (text.trimmed() == own.trimmed())
        return false;
    const QStringList given = text.split(QLatin1Char('.'));
    const QStringList mine = own.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < given.size(); ++i) {
        bool givenOk = false;
        bool mineOk = false;
        const qlonglong a = versionPart(given, i).toLongLong(&givenOk);
        const qlonglong b = versionPart(mine, i).toLongLong(&mineOk);
        if (!givenOk || !mineOk)
            return false;
        if (a != b)
            return a > b;
    }
    return false;
}
