/*
 * Builds the query address, asks the service once for a JSON list of picture addresses, then
 * fetches and decodes each one in turn, reporting through the callbacks; the stop token is checked
 * before the query and before each fetch, and it is passed into every fetch.
 */
#include "cover/CoverSearch.h"

#include "net/HttpFetch.h"

#include <QJsonArray>
#include <QJsonDocument>

QString coverSearchUrl(const QString &server, const QString &bookName)
{
    QString base = server.trimmed();
    if (base.isEmpty())
        return {};
    // A server given as "x//" becomes "x", so the path joins it with one slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/webh/mysoft/getImage.php?kw=") + UrlEncode(bookName);
}

QStringList coverSearchAddresses(const QString &answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    QStringList addresses;
    // Text that is no JSON array gives an empty array here, so no address is tried.
    for (const QJsonValue &value : document.array()) {
        if (value.isString())
            addresses.append(value.toString());
    }
    return addresses;
}

void searchCoverPictures(const QString &server, const QString &bookName, const TRunPram &run,
                         const SettingsFile &settings, const CoverSearchCallbacks &callbacks)
{
    const std::stop_token &stop = callbacks.stop;
    const QString url = coverSearchUrl(server, bookName);
    if (url.isEmpty() || stop.stop_requested())
        return;
    for (const QString &address : coverSearchAddresses(HttpGetText(url, settings, stop).text)) {
        if (stop.stop_requested())
            return;
        const StreamFetch fetched = FetchStream(address, settings, stop);
        // A failed download calls neither callback; only a fetched stream that will not decode
        // reaches pictureFailed.
        if (!fetched.status.ok())
            continue;
        const DecodedPicture picture = decodeCoverPicture(fetched.stream, run);
        if (picture.ok())
            callbacks.pictureFound(picture);
        else
            callbacks.pictureFailed(picture.error);
    }
}
