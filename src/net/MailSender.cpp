/*
 * Checks the mail settings, both addresses and the book file, then sends one message through
 * libcurl's SMTP support: a short Base64 text part with the title and the book as a Base64
 * attachment. mailBook runs checkBeforeSending first and relies on it, among other things, for a
 * known security word. Connecting, stalling and the whole exchange are each bounded in time, and a
 * stop token aborts the transfer through the progress callback. failureText turns a libcurl
 * failure into a user-facing sentence from the result code, the server's last reply code and
 * libcurl's error text.
 */
#include "net/MailSender.h"

#include "net/CurlHandle.h"
#include "net/MailHeaders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr long connectTimeoutSeconds = 15;
constexpr long stalledSeconds = 60;
// The whole exchange is bounded as well: a server that takes the connection and then stops
// reading or answering would otherwise hold a send for minutes. Base64 makes a book a third
// larger; the rate is that of a slow upload.
constexpr qint64 slowUploadBytesPerSecond = 32 * 1024;
constexpr long exchangeSeconds = 20;

long transferTimeoutSeconds(qint64 bookBytes)
{
    // The limit adds connecting, the server's answers and the upload time, at 32 KiB/s, of the
    // Base64-enlarged size. Example: a 10 MiB book gives 10485760 * 4 / 3 / 32768 = 426 s, so 15 +
    // 20 + 426 = 461 s.
    return connectTimeoutSeconds + exchangeSeconds + long(bookBytes * 4 / 3 / slowUploadBytesPerSecond);
}

// Owns a libcurl string list.
class CurlList {
public:
    CurlList() = default;
    ~CurlList() { curl_slist_free_all(m_list); }
    // Copying would free the same list twice.
    CurlList(const CurlList &) = delete;
    CurlList &operator=(const CurlList &) = delete;
    // curl_slist_append copies the line; m_list takes the list head it returns.
    void append(const QByteArray &line) { m_list = curl_slist_append(m_list, line.constData()); }
    curl_slist *get() const { return m_list; }

private:
    curl_slist *m_list = nullptr;
};

// Owns a libcurl MIME structure.
class CurlMime {
public:
    explicit CurlMime(CURL *curl)
        : m_mime(curl_mime_init(curl))
    {
    }
    ~CurlMime() { curl_mime_free(m_mime); }
    CurlMime(const CurlMime &) = delete;
    CurlMime &operator=(const CurlMime &) = delete;
    curl_mime *get() const { return m_mime; }

private:
    curl_mime *m_mime;
};

// An address goes into the SMTP envelope and the headers as it stands: anything that could
// end a line or a header is refused.
bool isPlainAddress(const QString &address)
{
    // Text without an '@' is refused; anything beyond these checks is left to the server.
    if (address.isEmpty() || !address.contains(QLatin1Char('@')))
        return false;
    for (const QChar c : address) {
        // Each UTF-16 unit is checked: space and below, DEL and C1 could break a line, and angle
        // brackets, commas, semicolons and quotes would change the address list. Characters from
        // U+00A0 up pass.
        if (c.unicode() <= 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char(',')
            || c == QLatin1Char(';') || c == QLatin1Char('"'))
            return false;
    }
    return true;
}

bool isThisComputer(const QString &host)
{
    // Only these literal names count; any other loopback address or name is treated as remote.
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("[::1]")
        || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

QString checkBeforeSending(const MailSettings &settings, const QString &to, const QFileInfo &book)
{
    if (settings.server.isEmpty())
        return QStringLiteral("没有设置邮件服务器（设置文件 [Mail] 节的 server）");
    // An unknown security word stops here, which lets mailBook dereference mailSecurity without
    // checking.
    const std::optional<MailSecurity> security = mailSecurity(settings.security);
    if (!security)
        return QStringLiteral("不认识的加密方式“%1”：可用 starttls、tls 或 none").arg(settings.security);
    if (*security == MailSecurity::None && !isThisComputer(settings.server))
        return QStringLiteral("不加密的连接只能发往本机（127.0.0.1）：请用 starttls 或 tls");
    if (!isPlainAddress(settings.from))
        return QStringLiteral("发件地址“%1”不可用（设置文件 [Mail] 节的 from）").arg(settings.from);
    if (!isPlainAddress(to))
        return QStringLiteral("收件地址“%1”不可用").arg(to);
    if (!book.isFile() || !book.isReadable())
        return QStringLiteral("无法读取 %1").arg(book.filePath());
    // limitMB counts mebibytes, and the size is shown with one decimal: a 62914560-byte book reads
    // 60.0 MB.
    const qint64 limit = qint64(settings.limitMB) * 1024 * 1024;
    if (book.size() > limit) {
        return QStringLiteral("%1 有 %2 MB，超过邮件服务 %3 MB 的上限：请把书分成几部分再发送")
            .arg(book.fileName())
            .arg(double(book.size()) / (1024 * 1024), 0, 'f', 1)
            .arg(settings.limitMB);
    }
    // Empty means every check passed.
    return QString();
}

// What went wrong in the user's words; curl's own text follows in brackets for the details.
QString causeOf(CURLcode result)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("找不到这个服务器名");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("服务器没有接受连接（地址或端口不对，或被防火墙挡住）");
    case CURLE_SEND_ERROR: return QStringLiteral("发送时连接中断");
    case CURLE_RECV_ERROR: return QStringLiteral("接收时连接中断");
    case CURLE_GOT_NOTHING: return QStringLiteral("服务器没有应答");
    case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("服务器的证书未通过验证");
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("无法读取系统的证书库");
    case CURLE_USE_SSL_FAILED: return QStringLiteral("服务器不支持加密连接");
    // Unlisted codes give no cause, so failureText uses libcurl's text alone.
    default: return QString();
    }
}

QString failureText(CURLcode result, long responseCode, const char *detail, const QString &to)
{
    // The error buffer is zeroed before the transfer, so an empty one means libcurl wrote nothing
    // and its generic text for the code is used.
    const QString curlText = QString::fromUtf8(detail[0] ? detail : curl_easy_strerror(result)).trimmed();
    const QString cause = causeOf(result);
    const QString why = cause.isEmpty() ? curlText : QStringLiteral("%1（%2）").arg(cause, curlText);
    // A server that answered with an error refused something; the connection itself worked.
    if (responseCode >= 400 && result != CURLE_LOGIN_DENIED && result != CURLE_AUTH_ERROR) {
        // libcurl's text starts with the SMTP command that was refused: RCPT means the recipient,
        // MAIL the sender.
        if (curlText.startsWith(QLatin1String("RCPT")))
            return QStringLiteral("邮件服务器拒绝了收件地址“%1”（%2）：%3").arg(to).arg(responseCode).arg(curlText);
        if (curlText.startsWith(QLatin1String("MAIL")))
            return QStringLiteral("邮件服务器拒绝了发件地址（%1）：%2").arg(responseCode).arg(curlText);
        return QStringLiteral("邮件服务器拒绝了邮件（%1）：%2").arg(responseCode).arg(curlText);
    }
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        // No answer at all means the connection never came about.
        return responseCode == 0
            ? QStringLiteral("无法连接邮件服务器：连接超时（%1）").arg(curlText)
            : QStringLiteral("邮件服务器在限定时间内没有收完邮件（%1）").arg(curlText);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return QStringLiteral("无法连接邮件服务器：%1").arg(why);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_USE_SSL_FAILED: return QStringLiteral("TLS 连接失败：%1").arg(why);
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return QStringLiteral("登录被拒绝（%1）：用户名或密码不对（%2）").arg(responseCode).arg(curlText);
    // abortWhenStopped returned nonzero because a stop was requested.
    case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("已取消");
    default: return QStringLiteral("邮件服务器拒绝了邮件（%1）：%2").arg(responseCode).arg(why);
    }
}

int abortWhenStopped(void *stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<const std::stop_token *>(stop)->stop_requested() ? 1 : 0;
}

} // namespace

QString bookMimeType(const QString &path)
{
    // Only the lowercased suffix counts, so BOOK.EPUB matches like book.epub; any other suffix
    // gets the generic binary type.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("epub"))
        return QStringLiteral("application/epub+zip");
    if (suffix == QLatin1String("mobi"))
        return QStringLiteral("application/x-mobipocket-ebook");
    if (suffix == QLatin1String("azw3"))
        return QStringLiteral("application/vnd.amazon.ebook");
    return QStringLiteral("application/octet-stream");
}

QString mailBook(const MailSettings &settings, const QString &password, const MailDelivery &delivery,
                 const std::stop_token &stop)
{
    // An empty address in the delivery falls back to the one in the settings.
    const QString to = delivery.to.isEmpty() ? settings.to : delivery.to;
    const QFileInfo book(delivery.bookPath);
    if (const QString problem = checkBeforeSending(settings, to, book); !problem.isEmpty())
        return problem;

    const CurlHandle handle;
    CURL *curl = handle.get();
    if (!curl)
        return QStringLiteral("无法创建网络连接");
    // checkBeforeSending has already refused unknown words, so the optional holds a value.
    const MailSecurity security = *mailSecurity(settings.security);
    // Port 0 means the usual port of the chosen security.
    const int port = settings.port > 0 ? settings.port : usualPort(security);
    // An IPv6 literal such as ::1 becomes [::1], so its colons are not read as the port separator;
    // a server already in brackets is left as it is.
    const QString host = settings.server.contains(QLatin1Char(':')) && !settings.server.startsWith(QLatin1Char('['))
        ? QLatin1Char('[') + settings.server + QLatin1Char(']')
        : settings.server;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(security == MailSecurity::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                    host)
                               .arg(port)
                               .toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only SMTP and SMTPS may be used, whatever the URL says.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, security == MailSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 also requires the certificate to name the host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    // Less than 1 byte per second for 60 seconds counts as stalled and aborts the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, transferTimeoutSeconds(book.size()));
    // Each answer of the server, the last one after the whole message included.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, exchangeSeconds);
    // Keeps libcurl from using signals, which matters when it runs off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
    // The callback gets the address of stop, which stays valid until curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    // Without this libcurl never calls the progress function and a stop would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const QByteArray user = settings.user.toUtf8();
    const QByteArray secret = password.toUtf8();
    // No login is attempted for an empty user, and the password is then unused.
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
    }

    // The envelope addresses are wrapped in angle brackets, and the same texts go into the From
    // and To headers.
    const QByteArray from = '<' + settings.from.toUtf8() + '>';
    const QByteArray recipient = '<' + to.toUtf8() + '>';
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    CurlList recipients;
    recipients.append(recipient);
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());

    const QString title = book.completeBaseName();
    CurlList headers;
    headers.append("From: " + from);
    headers.append("To: " + recipient);
    // The title is outside text, so it goes into the header only as encoded words.
    headers.append("Subject: " + encodedWords(title));
    headers.append("Date: " + QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date).toUtf8());
    // With a MIME post over SMTP, libcurl sends these lines as the message's top-level headers.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

    const CurlMime mime(curl);
    curl_mimepart *text = curl_mime_addpart(mime.get());
    // The text part shows the title between 《 and 》, with its control characters removed.
    const QByteArray body = QStringLiteral("《%1》\r\n").arg(withoutControlCharacters(title)).toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "base64");
    curl_mimepart *attachment = curl_mime_addpart(mime.get());
    const QByteArray path = QFile::encodeName(book.absoluteFilePath());
    const QByteArray mimeType = bookMimeType(book.fileName()).toUtf8();
    // libcurl reads the file while sending and also takes its base name as the part's file name,
    // which the next line clears.
    curl_mime_filedata(attachment, path.constData());
    // The file's name is outside text: the part's headers carry it encoded, never as it stands.
    curl_mime_filename(attachment, nullptr);
    CurlList attachmentHeaders;
    attachmentHeaders.append(attachmentDisposition(book.fileName()));
    // Ownership flag 0: the list stays with attachmentHeaders, which outlives the transfer.
    curl_mime_headers(attachment, attachmentHeaders.get(), 0);
    curl_mime_type(attachment, mimeType.constData());
    curl_mime_encoder(attachment, "base64");
    // The MIME structure, the lists and the byte arrays above all stay alive until
    // curl_easy_perform has returned, because it reads them during the transfer.
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());

    char detail[CURL_ERROR_SIZE] = {};
    // The buffer was zeroed first, so failureText can tell whether libcurl wrote a message.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK)
        return QString();
    long responseCode = 0;
    // The last reply code the server sent, left at 0 when none arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode);
    return failureText(result, responseCode, detail, to);
}
