#include "output/EpubArchive.h"

#include "core/SystemError.h"

#include <QFile>

#include <zip.h>

#include <cerrno>
#include <cstdio>

namespace {

// libzip's report in the user's words: a failed system call by its cause, anything else as
// libzip says it.
QString zipErrorText(zip_error_t *error)
{
    if (zip_error_system_type(error) == ZIP_ET_SYS)
        return systemErrorText(zip_error_code_system(error));
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// An archive being written: discarded, with nothing on disk, unless close() succeeded.
class ZipWriter {
public:
    explicit ZipWriter(const QString &path)
    {
        int code = 0;
        m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
        if (!m_archive) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            m_failure = zipErrorText(&error);
            zip_error_fini(&error);
        }
    }
    ~ZipWriter()
    {
        if (m_archive)
            zip_discard(m_archive);
    }
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    zip_t *get() const { return m_archive; }
    // Why the archive could not be opened, or why the last step on it failed.
    QString failure() const { return m_archive ? zipErrorText(zip_get_error(m_archive)) : m_failure; }
    bool close()
    {
        if (!m_archive || zip_close(m_archive) != 0)
            return false;
        m_archive = nullptr;
        return true;
    }

private:
    zip_t *m_archive = nullptr;
    QString m_failure;
};

bool addFile(zip_t *archive, const QString &path, const QString &entry)
{
    zip_source_t *source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive, entry.toUtf8().constData(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const bool stored = entry == QLatin1String("mimetype");
    return zip_set_file_compression(archive, zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
}

QString failed(const QString &path, const QString &reason) { return QStringLiteral("%1：%2").arg(path, reason); }

} // namespace

QString packEpub(const QString &sourceDir, const QStringList &entries, const QString &archivePath)
{
    QStringList ordered = entries;
    if (ordered.removeAll(QStringLiteral("mimetype")) != 1)
        return failed(sourceDir, QStringLiteral("缺少 mimetype 文件"));
    ordered.prepend(QStringLiteral("mimetype"));

    const QString partPath = archivePath + QStringLiteral(".part");
    QFile::remove(partPath);
    ZipWriter archive(partPath);
    if (!archive.get())
        return failed(partPath, archive.failure());
    for (const QString &entry : ordered) {
        if (!addFile(archive.get(), sourceDir + entry, entry))
            return failed(sourceDir + entry, archive.failure());
    }
    if (!archive.close()) {
        const QString reason = archive.failure();
        QFile::remove(partPath);
        return failed(partPath, reason);
    }
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(archivePath).constData()) != 0) {
        const QString reason = systemErrorText(errno);
        QFile::remove(partPath);
        return failed(archivePath, reason);
    }
    return QString();
}
