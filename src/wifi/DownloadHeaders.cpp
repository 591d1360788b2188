/*
 * Builds the header values of a book download from its file name alone: a Content-Disposition that
 * pairs an ASCII-safe quoted name with the percent-encoded UTF-8 name, and a content type chosen
 * by the lowercased extension.
 */
#include "wifi/DownloadHeaders.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QByteArray asciiFallback(const QString &fileName)
{
    QByteArray ascii;
    ascii.reserve(fileName.size());
    for (const QChar c : fileName) {
        const char16_t u = c.unicode();
        // Control characters, anything beyond printable ASCII, and the characters that would end
        // the quoted string, escape it or start a percent sequence all become "_". For example,
        // "книга 1.txt" gives "_____ 1.txt". A surrogate pair gives two underscores.
        ascii += (u < 0x20 || u > 0x7e || u == '"' || u == '\\' || u == '%') ? '_' : char(u);
    }
    return ascii;
}

} // namespace

QByteArray contentDisposition(const QString &fileName)
{
    return "attachment; filename=\"" + asciiFallback(fileName) + "\"; filename*=UTF-8''"
        + QUrl::toPercentEncoding(fileName);
}

QByteArray bookContentType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("mobi"))
        return "application/x-mobipocket-ebook";
    if (suffix == QLatin1String("azw3"))
        return "application/vnd.amazon.ebook";
    if (suffix == QLatin1String("epub"))
        return "application/epub+zip";
    if (suffix == QLatin1String("pdf"))
        return "application/pdf";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}
