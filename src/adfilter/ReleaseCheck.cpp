/*
 * Decides whether a release document announces a newer version. The document is parsed as a JSON
 * object, its "quirn_pc" value is read as text and compared with the running version, and the
 * entry of "info_pc" with the same "var" supplies the notes. CheckNewVersion only fetches the
 * document from the configured address and passes it on.
 */
#include "adfilter/ReleaseCheck.h"

#include "adfilter/JsonText.h"
#include "core/Settings.h"
#include "net/HttpFetch.h"
#include "text/TextDecoder.h"
#include "text/TrimTxt.h"
#include "text/Version.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// "/n" in the document stands for a line break.
QString releaseNotes(const QString &info)
{
    QString text = info;
    // Converted before splitting, so that "a/nb" becomes the two lines "a" and "b", each ended by
    // CR LF.
    text.replace(QLatin1String("/n"), QLatin1String("\r\n"));
    QString notes;
    for (const QString &line : splitLines(text)) {
        notes += trimBlanks(line);
        notes += QLatin1String("\r\n");
    }
    return notes;
}

// Only dot-separated decimal numbers, with no more parts than ours, compare part by part.
bool isComparableVersion(const QString &version, const QString &own)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() > own.count(QLatin1Char('.')) + 1)
        return false;
    for (const QString &part : parts) {
        const QStringView digits = trimBlanks(part);
        // An empty part, as in "1..2" or an empty version, makes the version incomparable.
        if (digits.isEmpty())
            return false;
        for (QChar c : digits) {
            // Blanks around a part are trimmed away, but every character inside must be a decimal
            // digit.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
    }
    return true;
}

} // namespace

bool checkNewVersionText(const QString &document, const QString &own, QString &latest, QString &notes)
{
    const QString text = trimBlanks(document).toString();
    if (text.isEmpty())
        return false;
    const QJsonDocument parsed = QJsonDocument::fromJson(text.toUtf8());
    if (!parsed.isObject())
        return false;
    const QJsonObject root = parsed.object();
    latest = jsonText(root.value(QLatin1String("quirn_pc")));
    // latest has already been written at this point, even when false is returned.
    if (!isComparableVersion(latest, own) || !IsNewVersion(latest, own))
        return false;
    // notes is cleared only once a newer version is confirmed; on false it is left untouched.
    notes.clear();
    for (const QJsonValue &value : root.value(QLatin1String("info_pc")).toArray()) {
        const QJsonObject release = value.toObject();
        // The first entry whose "var" equals latest wins; when there is none, notes stays empty.
        if (jsonText(release.value(QLatin1String("var"))) == latest) {
            notes = releaseNotes(jsonText(release.value(QLatin1String("info"))));
            break;
        }
    }
    return true;
}

bool CheckNewVersion(QString &latest, QString &notes, const SettingsFile &settings, const std::stop_token &stop)
{
    const QString url = readWebUrl(QStringLiteral("softVarUrl"), settings);
    // With no address configured, nothing is fetched and no update is reported.
    if (url.isEmpty())
        return false;
    return checkNewVersionText(HttpGetText(url, settings, stop).text, GetAppVersion(), latest, notes);
}
