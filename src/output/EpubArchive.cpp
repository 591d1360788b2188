#include "output/EpubArchive.h"

#include <QFile>

#include <zip.h>

#include <cstdio>

namespace {

// An archive being written: discarded, with nothing on disk, unless close() succeeded.
class ZipWriter {
public:
    explicit ZipWriter(const QString &path)
    {
        int error = 0;
        m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    }
    ~ZipWriter()
    {
        if (m_archive)
            zip_discard(m_archive);
    }
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    zip_t *get() const { return m_archive; }
    bool close()
    {
        if (!m_archive || zip_close(m_archive) != 0)
            return false;
        m_archive = nullptr;
        return true;
    }

private:
    zip_t *m_archive = nullptr;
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

} // namespace

bool packEpub(const QString &sourceDir, const QStringList &entries, const QString &archivePath)
{
    QStringList ordered = entries;
    if (ordered.removeAll(QStringLiteral("mimetype")) != 1)
        return false;
    ordered.prepend(QStringLiteral("mimetype"));

    const QString partPath = archivePath + QStringLiteral(".part");
    QFile::remove(partPath);
    ZipWriter archive(partPath);
    if (!archive.get())
        return false;
    for (const QString &entry : ordered) {
        if (!addFile(archive.get(), sourceDir + entry, entry))
            return false;
    }
    if (!archive.close()) {
        QFile::remove(partPath);
        return false;
    }
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(archivePath).constData()) != 0) {
        QFile::remove(partPath);
        return false;
    }
    return true;
}
