#include "net/HttpFetch.h"

#include "core/Settings.h"
#include "net/Gzip.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>

namespace {

constexpr long connectTimeoutSeconds = 15;
constexpr long totalTimeoutSeconds = 60;
constexpr long maxRedirects = 10;

struct Request {
    QString url;
    bool followRedirects = true;
    bool plainHttpOnly = false;
    QString userAgent; // empty: libcurl sends none of its own
    QString caFile;    // empty: the system's store
    std::stop_token stop;
};

// Owns one libcurl easy handle.
class CurlHandle {
public:
    CurlHandle()
        : m_handle(curl_easy_init())
    {
    }
    ~CurlHandle()
    {
        if (m_handle)
            curl_easy_cleanup(m_handle);
    }
    CurlHandle(const CurlHandle &) = delete;
    CurlHandle &operator=(const CurlHandle &) = delete;

    CURL *get() const { return m_handle; }

private:
    CURL *m_handle;
};

// Called by libcurl while a transfer runs; a non-zero answer aborts it.
int abortWhenStopped(void *stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::stop_token *>(stop)->stop_requested() ? 1 : 0;
}

struct Response {
    bool ok = false;
    QByteArray body;
    QByteArray contentType;
};

size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// libcurl's global set-up is not safe to race with the first handle of another thread.
void initialiseCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

Response perform(const Request &request)
{
    initialiseCurlOnce();
    Response response;
    const CurlHandle handle;
    CURL *curl = handle.get();
    if (!curl || request.stop.stop_requested())
        return response;
    const QByteArray url = request.url.toUtf8();
    const QByteArray userAgent = request.userAgent.toUtf8();
    const QByteArray caFile = QFile::encodeName(request.caFile);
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
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request.stop);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    long status = 0;
    char *contentType = nullptr;
    if (curl_easy_perform(curl) == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        response.ok = status >= 200 && status < 300;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
            response.contentType = contentType;
    }
    if (!response.ok)
        response.body.clear();
    return response;
}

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
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    return decoder.decode(body);
}

bool getStream(const Request &request, QByteArray &stream)
{
    stream.clear();
    Response response = perform(request);
    stream = std::move(response.body);
    return response.ok;
}

} // namespace

QString HttpGetText(const QString &url, const SettingsFile &settings, const std::stop_token &stop)
{
    const Response response = perform(
        {url, true, false, ReadUserAgent(settings), readWebUrl(QStringLiteral("caFile"), settings), stop});
    return response.ok ? decodeBody(response.body, response.contentType) : QString();
}

bool HttpsGetStream(const QString &url, QByteArray &stream, const SettingsFile &settings, const std::stop_token &stop)
{
    return getStream({url, true, false, QString(), readWebUrl(QStringLiteral("caFile"), settings), stop}, stream);
}

bool HttpGetStream(const QString &url, QByteArray &stream, const std::stop_token &stop)
{
    return getStream({url, false, true, QString(), QString(), stop}, stream);
}

bool FetchStream(const QString &url, QByteArray &stream, const SettingsFile &settings, const std::stop_token &stop)
{
    stream.clear();
    const QString scheme = url.left(8).toLower();
    bool fetched = false;
    if (scheme.startsWith(QLatin1String("https://")))
        fetched = HttpsGetStream(url, stream, settings, stop);
    else if (scheme.startsWith(QLatin1String("http://")))
        fetched = HttpGetStream(url, stream, stop);
    if (!fetched || stream.isEmpty()) {
        stream.clear();
        return false;
    }
    if (hasGzipSignature(stream)) {
        std::optional<QByteArray> unpacked = gunzip(stream);
        if (!unpacked) {
            stream.clear();
            return false;
        }
        stream = std::move(*unpacked);
    }
    return true;
}

QString UrlEncode(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
