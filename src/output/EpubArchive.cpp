#include "output/EpubArchive.h"

#include <QFile>

#include <zip.h>

#include <cstdio>

namespace {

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

bool PackEpub(const QString &sourceDir, const QStringList &entries, const QString &archivePath)
{
    QStringList ordered = entries;
    if (ordered.removeAll(QStringLiteral("mimetype")) != 1)
        return false;
    ordered.prepend(QStringLiteral("mimetype"));

    const QString partPath = archivePath + QStringLiteral(".part");
    QFile::remove(partPath);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(partPath).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
        return false;
    for (const QString &entry : ordered) {
        if (!addFile(archive, sourceDir + entry, entry)) {
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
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
