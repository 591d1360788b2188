#pragma once

// Single HTTP GETs that never throw and answer empty results on any failure: no connection,
// a name or TLS failure, an error status, too many redirects or a time-out (15 s to connect,
// 60 s in all). Certificates are verified against the system's store, or against the CA file
// named by the settings key caFile of section Web when that is set. Each call makes its own
// connection, so calls from different threads share nothing. The settings file gives the user
// agent and the CA file, read at every call; a requested stop aborts a transfer at once and
// answers as a failure.

#include "core/SettingsFile.h"

#include <QByteArray>
#include <QString>
#include <stop_token>

// The body of an http:// or https:// address as text, decoded by the charset the answer
// declares (UTF-8 when it declares none); redirects followed, user agent from the settings.
QString HttpGetText(const QString &url, const SettingsFile &settings = SettingsFile(),
                    const std::stop_token &stop = {});

// Fills stream with the body; a gzip body (first bytes 1F 8B) is inflated. True when a
// non-empty body arrived and, if packed, unpacked cleanly. The scheme is matched in any case.
bool FetchStream(const QString &url, QByteArray &stream, const SettingsFile &settings = SettingsFile(),
                 const std::stop_token &stop = {});

// HTTP or HTTPS, redirects followed; false on failure or an error status.
bool HttpsGetStream(const QString &url, QByteArray &stream, const SettingsFile &settings = SettingsFile(),
                    const std::stop_token &stop = {});
// Plain HTTP only, redirects not followed (a redirect answer is a failure).
bool HttpGetStream(const QString &url, QByteArray &stream, const std::stop_token &stop = {});

// Percent-encodes the UTF-8 bytes of text for a query value (blank as %20).
QString UrlEncode(const QString &text);
