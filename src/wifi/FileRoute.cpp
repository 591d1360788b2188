#include "wifi/FileRoute.h"

#include "wifi/ByteRange.h"
#include "wifi/DownloadHeaders.h"
#include "wifi/ForeignNamedFiles.h"
#include "wifi/RegularFile.h"
#include "wifi/SharedPath.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <httplib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Small enough that the server's memory stays flat, large enough for few system calls.
constexpr qint64 ChunkSize = 64 * 1024;

struct OpenDownload {
    std::unique_ptr<QFile> file;
    QDateTime modified; // UTC
    QByteArray buffer;
};

// The validators a client resumes with: it sends one of them back in If-Range.
struct Validators {
    std::string etag;
    std::string lastModified;
};

Validators validatorsOf(qint64 size, const QDateTime &modified)
{
    return {"\"" + QByteArray::number(size, 16).toStdString() + '-'
                + QByteArray::number(modified.toMSecsSinceEpoch(), 16).toStdString() + "\"",
            QLocale::c().toString(modified, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toStdString()};
}

// A Range that comes with an If-Range for another version of the file gets the whole file.
ByteRange plannedRange(const httplib::Request &request, const Validators &validators, qint64 size)
{
    if (request.has_header("If-Range")) {
        const std::string condition = request.get_header_value("If-Range");
        if (condition != validators.etag && condition != validators.lastModified)
            return {};
    }
    return planByteRange(request.get_header_value("Range"), size);
}

void answerText(httplib::Response &response, int status, const QByteArray &text)
{
    response.status = status;
    response.set_content(text.toStdString(), "text/plain; charset=utf-8");
}

// A file of the folder whose stored name is no UTF-8, named by its decoded name.
std::optional<ForeignNamedFile> foreignNamedFile(const QString &folder, const QString &name, const QString &codePage)
{
    if (name.contains(QLatin1Char('/')))
        return std::nullopt;
    for (ForeignNamedFile &file : foreignNamedFiles(folder, codePage)) {
        if (file.name == name)
            return std::move(file);
    }
    return std::nullopt;
}

} // namespace

void answerFile(const QString &folder, const BookFormats &formats, const httplib::Request &request,
                httplib::Response &response, const QString &nameCodePage)
{
    QString relativeName = QString::fromStdString(request.path);
    if (relativeName.startsWith(QLatin1Char('/')))
        relativeName.remove(0, 1);
    const SharedPath shared = resolveSharedPath(folder, relativeName);
    if (shared.verdict == SharedPath::Outside)
        return answerText(response, 403, "Forbidden");
    // Exactly the books the listing shows: files directly in the folder with an offered extension.
    if (relativeName.contains(QLatin1Char('/')) || !formats.offers(QFileInfo(relativeName).suffix()))
        return answerText(response, 404, "Not Found");

    auto download = std::make_shared<OpenDownload>();
    if (shared.verdict == SharedPath::Inside) {
        download->file = openRegularFile(QFile::encodeName(shared.path));
        // A listed file the system refuses to read is the server's trouble; any other name
        // (too long, gone meanwhile, not a regular file) names no book.
        if (!download->file && (errno == EACCES || errno == EPERM || errno == EIO))
            return answerText(response, 500, QString::fromLocal8Bit(std::strerror(errno)).toUtf8());
        if (!download->file)
            return answerText(response, 404, "Not Found");
        download->modified = QFileInfo(shared.path).lastModified().toUTC();
    } else if (const std::optional<ForeignNamedFile> foreign = foreignNamedFile(folder, relativeName, nameCodePage)) {
        download->file = openForeignNamedFile(*foreign);
        if (!download->file)
            return answerText(response, 500, "Cannot open the file");
        download->modified = foreign->modified;
    } else {
        return answerText(response, 404, "Not Found");
    }

    const qint64 size = download->file->size();
    const Validators validators = validatorsOf(size, download->modified);
    response.set_header("Accept-Ranges", "bytes");
    response.set_header("ETag", validators.etag);
    response.set_header("Last-Modified", validators.lastModified);
    const ByteRange range = plannedRange(request, validators, size);
    if (range.kind == ByteRange::Unsatisfiable) {
        response.set_header("Content-Range", "bytes */" + std::to_string(size));
        return answerText(response, 416, "Range Not Satisfiable");
    }

    const QString fileName = QFileInfo(relativeName).fileName();
    response.set_header("Content-Disposition", contentDisposition(fileName).toStdString());
    const std::string contentType = bookContentType(fileName).toStdString();
    const qint64 offset = range.kind == ByteRange::Part ? range.offset : 0;
    const qint64 length = range.kind == ByteRange::Part ? range.length : size;
    response.status = 200;
    if (range.kind == ByteRange::Part) {
        response.status = 206;
        response.set_header("Content-Range",
                            "bytes " + std::to_string(offset) + '-' + std::to_string(offset + length - 1) + '/'
                                + std::to_string(size));
    }
    if (length == 0)
        return response.set_content(std::string(), contentType);

    download->buffer.resize(ChunkSize);
    response.set_content_provider(
        size_t(length), contentType, [download, offset](size_t sent, size_t left, httplib::DataSink &sink) {
            if (!download->file->seek(offset + qint64(sent)))
                return false;
            const qint64 read = download->file->read(download->buffer.data(), std::min(qint64(left), ChunkSize));
            // A file that shrank while being sent ends the connection rather than sending short.
            return read > 0 && sink.write(download->buffer.constData(), size_t(read));
        });
}
