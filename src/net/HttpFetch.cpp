/*
 * Fetches web resources with libcurl. Each public call fills a Request and hands it to perform.
 * perform runs one transfer on its own easy handle, caps the body at maxBytes and lets the stop
 * token abort it. It turns any failure into a status reason with an empty body. Text fetches
 * decode the body by its declared charset, and FetchStream also unpacks gzip bodies under the same
 * cap.
 */
#include "net/HttpFetch.h"

#include "core/Settings.h"
#include "net/CurlHandle.h"
#include "net/Gzip.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

namespace {

constexpr long connectTimeoutSeconds = 15;
constexpr long totalTimeoutSeconds = 60;
constexpr long maxRedirects = 10;

// The settings of one transfer; maxBytes caps both the bytes received and, through
// CURLOPT_MAXFILESIZE_LARGE, the length a server declares.
struct Request {
    QString url;
    bool followRedirects = true;
    bool plainHttpOnly = false;
    QString userAgent; // empty: libcurl sends none of its own
    QString caFile;    // empty: the system's store
    std::stop_token stop;
    qsizetype maxBytes = documentFetchLimit;
};

// Called by libcurl while a transfer runs; a non-zero answer aborts it.
int abortWhenStopped(void *stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::stop_token *>(stop)->stop_requested() ? 1 : 0;
}

struct Response {
    QByteArray body;
    QByteArray contentType;
    FetchStatus status;
};

struct BodySink {
    QByteArray body;
    qsizetype maxBytes;
    bool overLimit = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    auto *sink = static_cast<BodySink *>(target);
    const qsizetype length = qsizetype(size * count);
    // A chunk that would pass maxBytes is refused whole: with a 10 MB cap and 100 bytes to spare,
    // a 4 KB chunk ends the transfer.
    if (sink->body.size() + length > sink->maxBytes) {
        sink->overLimit = true;
        return 0; // libcurl ends the transfer with a write error
    }
    sink->body.append(data, length);
    return size * count;
}

const QString cancelledText = QStringLiteral("已取消");

// Whole mebibytes by integer division: a limit of 10485760 reads as 10 MB, and 1572864 as 1 MB.
QString overLimitText(qsizetype maxBytes)
{
    return QStringLiteral("内容超过 %1 MB 的上限").arg(maxBytes / (1024 * 1024));
}

Response perform(const Request &request)
{
    Response response;
    const CurlHandle handle;
    CURL *curl = handle.get();
    if (!curl) {
        response.status.reason = QStringLiteral("无法创建网络连接");
        return response;
    }
    if (request.stop.stop_requested()) {
        response.status.reason = cancelledText;
        return response;
    }
    const QByteArray url = request.url.toUtf8();
    const QByteArray userAgent = request.userAgent.toUtf8();
    const QByteArray caFile = QFile::encodeName(request.caFile);
    // The same list is set for the first URL and for redirect targets, so a redirect can never
    // leave the allowed schemes.
    const char *protocols = request.plainHttpOnly ? "http" : "http,https";

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (!userAgent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());
    BodySink sink{QByteArray(), request.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request.stop);
    // libcurl calls the transfer-info callback only with progress switched on, so without this a
    // stop would not abort a running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status.httpStatus);
    FetchStatus &status = response.status;
    // Over-limit comes first because libcurl reports a refused chunk as a plain write error, whose
    // generic text would hide the cause. A finished 404 gets the reason "HTTP 404".
    if (sink.overLimit || result == CURLE_FILESIZE_EXCEEDED)
        status.reason = overLimitText(request.maxBytes);
    else if (result == CURLE_ABORTED_BY_CALLBACK)
        status.reason = cancelledText;
    else if (result != CURLE_OK)
        status.reason = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result)).trimmed();
    else if (status.httpStatus < 200 || status.httpStatus >= 300)
        status.reason = QStringLiteral("HTTP %1").arg(status.httpStatus);
    if (!status.ok())
        return response;
    response.body = std::move(sink.body);
    char *contentType = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        response.contentType = contentType;
    return response;
}

// Takes the first charset parameter, matched without regard to case, with quotes removed:
// text/html; Charset="GBK" gives GBK, and no such parameter gives an empty array.
QByteArray declaredCharset(const QByteArray &contentType)
{
    for (const QByteArray &parameter : contentType.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.toLower().startsWith("charset="))
            return trimmed.mid(8).replace('"', QByteArray()).trimmed();
    }
    return QByteArray();
}

QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = declaredCharset(contentType);
    // An empty charset and one that QStringDecoder does not know both fall back to UTF-8.
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    return decoder.decode(body);
}

StreamFetch getStream(const Request &request)
{
    Response response = perform(request);
    return {std::move(response.body), std::move(response.status)};
}

StreamFetch failedStream(const QString &reason) { return {QByteArray(), {0, reason}}; }

} // namespace

// The only fetch that sends the settings' user agent; it follows redirects and answers decoded
// text, empty on failure.
TextFetch HttpGetText(const QString &url, const SettingsFile &settings, const std::stop_token &stop, qsizetype maxBytes)
{
    const Response response = perform(
        {url, true, false, ReadUserAgent(settings), readWebUrl(QStringLiteral("caFile"), settings), stop, maxBytes});
    if (!response.status.ok())
        return {QString(), response.status};
    return {decodeBody(response.body, response.contentType), response.status};
}

// Follows redirects, sends no user agent, and verifies against the settings' CA file when one is
// named.
StreamFetch HttpsGetStream(const QString &url, const SettingsFile &settings, const std::stop_token &stop,
                           qsizetype maxBytes)
{
    return getStream({url, true, false, QString(), readWebUrl(QStringLiteral("caFile"), settings), stop, maxBytes});
}

// Plain http only, with no redirects followed, so a 3xx answer comes back as an HTTP failure.
StreamFetch HttpGetStream(const QString &url, const std::stop_token &stop, qsizetype maxBytes)
{
    return getStream({url, false, true, QString(), QString(), stop, maxBytes});
}

StreamFetch FetchStream(const QString &url, const SettingsFile &settings, const std::stop_token &stop,
                        qsizetype maxBytes)
{
    const QString scheme = url.left(8).toLower();
    StreamFetch fetched;
    if (scheme.startsWith(QLatin1String("https://")))
        fetched = HttpsGetStream(url, settings, stop, maxBytes);
    else if (scheme.startsWith(QLatin1String("http://")))
        fetched = HttpGetStream(url, stop, maxBytes);
    else
        return failedStream(QStringLiteral("不是 http:// 或 https:// 地址"));
    if (!fetched.status.ok())
        return fetched;
    if (fetched.stream.isEmpty())
        return failedStream(QStringLiteral("服务器的回答是空的"));
    if (hasGzipSignature(fetched.stream)) {
        // The limit holds for the unpacked body too: a small packed body can unpack into gigabytes.
        std::optional<QByteArray> unpacked = gunzip(fetched.stream, maxBytes);
        if (!unpacked)
            return failedStream(QStringLiteral("压缩数据已损坏"));
        // gunzip stops once its output passes maxBytes and answers that partial output, which is
        // refused here as over the limit.
        if (unpacked->size() > maxBytes)
            return failedStream(overLimitText(maxBytes));
        fetched.stream = std::move(*unpacked);
    }
    return fetched;
}

// Percent-encodes the UTF-8 bytes of text, keeping only letters, digits and -._~, so "a b" gives
// "a%20b".
QString UrlEncode(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
