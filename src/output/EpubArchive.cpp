/*
 * Writes an EPUB archive through a ZipWriter into a ".part" file beside the target, and renames
 * that file over the target only after the writer finishes. packEpub reads the named files of a
 * directory and feeds them in, with "mimetype" moved to the front. Every failure comes back as
 * "path：reason" text, and an empty text means success.
 */
#include "output/EpubArchive.h"

#include "core/SystemError.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace {

// libdeflate's level that packs a book as small as zlib's strongest level did, in a fraction
// of its time.
constexpr int deflateLevel = 6;

QString failed(const QString &path, const QString &reason) { return QStringLiteral("%1：%2").arg(path, reason); }

// Deletes any leftover part file so that it can run in the member initialiser list before m_zip
// opens that path.
QString removedPart(const QString &path)
{
    QFile::remove(path);
    return path;
}

} // namespace

// Members are initialised in declaration order, so m_partPath is set, and its old file removed,
// before m_zip opens it.
EpubArchive::EpubArchive(const QString &archivePath)
    : m_path(archivePath)
    , m_partPath(removedPart(archivePath + QStringLiteral(".part")))
    , m_zip(m_partPath, deflateLevel)
{
}

// Names the part file, because that is the file the writer was writing.
QString EpubArchive::failure() const { return failed(m_partPath, m_zip.failure()); }

void EpubArchive::add(const QString &entry, QByteArray bytes)
{
    m_zip.add(entry, std::move(bytes), entry == QLatin1String("mimetype"));
}

QString EpubArchive::finish()
{
    if (!m_zip.finish())
        return failure();
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        // errno is read at once, before QFile::remove can overwrite it.
        const QString reason = systemErrorText(errno);
        QFile::remove(m_partPath);
        return failed(m_path, reason);
    }
    return QString();
}

QString packEpub(const QString &sourceDir, const QStringList &entries, const QString &archivePath)
{
    QStringList ordered = entries;
    // removeAll returns how many it dropped, so a list with no "mimetype" and a list with two are
    // both refused.
    if (ordered.removeAll(QStringLiteral("mimetype")) != 1)
        return failed(sourceDir, QStringLiteral("缺少 mimetype 文件"));
    ordered.prepend(QStringLiteral("mimetype"));

    EpubArchive archive(archivePath);
    for (const QString &entry : std::as_const(ordered)) {
        if (!archive.isOk())
            break;
        // entry is appended straight to sourceDir, so sourceDir must already end with a separator.
        QFile file(sourceDir + entry);
        // Cleared so that a stale errno is not reported when open fails without setting it.
        errno = 0;
        if (!file.open(QIODevice::ReadOnly))
            return failed(file.fileName(), errno ? systemErrorText(errno) : file.errorString());
        archive.add(entry, file.readAll());
    }
    return archive.finish();
}
