#include "wifi/FileRoute.h"

#include "wifi/DownloadHeaders.h"
#include "wifi/SharedPath.h"

#include <QFile>
#include <QFileInfo>

#include <httplib.h>
#include <memory>

namespace {

// Small enough that the server's memory stays flat, large enough for few system calls.
constexpr qint64 ChunkSize = 64 * 1024;

struct OpenDownload {
    QFile file;
    QByteArray buffer;
};

void answerText(httplib::Response &response, int status, const QByteArray &text)
{
    response.status = status;
    response.set_content(text.toStdString(), "text/plain; charset=utf-8");
}

} // namespace

void AnswerFile(const QString &folder, const std::string &requestPath, httplib::Response &response,
                const std::atomic<bool> &stopping)
{
    QString relativeName = QString::fromStdString(requestPath);
    if (relativeName.startsWith(QLatin1Char('/')))
        relativeName.remove(0, 1);
    const SharedPath shared = ResolveSharedPath(folder, relativeName);
    if (shared.verdict == SharedPath::Outside)
        return answerText(response, 403, "Forbidden");
    if (shared.verdict == SharedPath::Missing)
        return answerText(response, 404, "Not Found");

    auto download = std::make_shared<OpenDownload>();
    download->file.setFileName(shared.path);
    if (!download->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return answerText(response, 500, download->file.errorString().toUtf8());

    const QString fileName = QFileInfo(relativeName).fileName();
    response.set_header("Content-Disposition", ContentDisposition(fileName).toStdString());
    const std::string contentType = BookContentType(fileName).toStdString();
    const qint64 size = download->file.size();
    if (size == 0)
        return response.set_content(std::string(), contentType);

    download->buffer.resize(ChunkSize);
    response.set_content_provider(
        size_t(size), contentType,
        [download, &stopping](size_t offset, size_t length, httplib::DataSink &sink) {
            if (stopping || !download->file.seek(qint64(offset)))
                return false;
            const qint64 read = download->file.read(download->buffer.data(), std::min(qint64(length), ChunkSize));
            // A file that shrank while being sent ends the connection rather than sending short.
            return read > 0 && sink.write(download->buffer.constData(), size_t(read));
        });
}
