#pragma once

// The picture search of the cover editor: one query to the cover search service, then the
// pictures it names, fetched and decoded one by one.

#include "core/SettingsFile.h"
#include "cover/CoverDecode.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>

// <server>/webh/mysoft/getImage.php?kw=<UrlEncode(bookName)>; empty when there is no server.
QString coverSearchUrl(const QString &server, const QString &bookName);

// The picture addresses of the service's answer, a JSON array of strings, in order; anything
// else names no picture.
QStringList coverSearchAddresses(const QString &answer);

struct CoverSearchCallbacks {
    std::stop_token stop;                                     // ends the search, a fetch under way too
    std::function<void(const DecodedPicture &)> pictureFound; // one decoded picture
    std::function<void(const QString &error)> pictureFailed;  // a download that is no picture
};

// Runs the whole search on the calling thread; downloads that fail or arrive empty are
// skipped silently. Never throws. The settings give the fetches their user agent and CA file.
void searchCoverPictures(const QString &server, const QString &bookName, const TRunPram &run,
                         const SettingsFile &settings, const CoverSearchCallbacks &callbacks);
