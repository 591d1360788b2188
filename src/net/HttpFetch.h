#pragma once

// Single HTTP GETs that never throw. A failure answers an empty body together with its cause:
// no connection, a name or TLS failure, an error status, too many redirects, a time-out (15 s
// to connect, 60 s in all) or a body beyond the size limit. Certificates are verified against
// the system's store, or against the CA file named by the settings key caFile of section Web
// when that is set. Each call makes its own connection, so calls from different threads share
// nothing. The settings file gives the user agent and the CA file, read at every call; a
// requested stop aborts a transfer at once and answers as a failure.

#include "core/SettingsFile.h"

#include <QByteArray>
#include <QString>
#include <stop_token>

// Bodies beyond these sizes are cut off and answered as failures: a rule list or a notice is a
// few hundred kilobytes, a cover picture a few megabytes.
constexpr qsizetype documentFetchLimit = 32 * 1024 * 1024;
constexpr qsizetype pictureFetchLimit = 20 * 1024 * 1024;

// Why a fetch answered nothing; an empty reason means it succeeded.
struct FetchStatus {
    long httpStatus = 0; // 0 when no answer arrived
    QString reason;      // the transfer's own words, the refused status, or the size limit
    bool ok() const { return reason.isEmpty(); }
};

struct TextFetch {
    QString text;
    FetchStatus status;
};

struct StreamFetch {
    QByteArray stream;
    FetchStatus status;
};

// The body of an http:// or https:// address as text, decoded by the charset the answer
// declares (UTF-8 when it declares none); redirects followed, user agent from the settings.
TextFetch HttpGetText(const QString &url, const SettingsFile &settings, const std::stop_token &stop = {},
                      qsizetype maxBytes = documentFetchLimit);

// The body; a gzip body (first bytes 1F 8B) is inflated. Succeeds when a non-empty body
// arrived and, if packed, unpacked cleanly. The scheme is matched in any case.
StreamFetch FetchStream(const QString &url, const SettingsFile &settings, const std::stop_token &stop = {},
                        qsizetype maxBytes = pictureFetchLimit);

// HTTP or HTTPS, redirects followed; an error status is a failure.
StreamFetch HttpsGetStream(const QString &url, const SettingsFile &settings, const std::stop_token &stop = {},
                           qsizetype maxBytes = pictureFetchLimit);
// Plain HTTP only, redirects not followed (a redirect answer is a failure).
StreamFetch HttpGetStream(const QString &url, const std::stop_token &stop = {}, qsizetype maxBytes = pictureFetchLimit);

// Percent-encodes the UTF-8 bytes of text for a query value (blank as %20).
QString UrlEncode(const QString &text);
