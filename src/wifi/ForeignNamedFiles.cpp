/*
 * Reads a folder through the system's directory calls and picks the regular files whose stored
 * names fail UTF-8 decoding. Each one is recorded with its name decoded in the given code page,
 * its byte path, its size and its UTC modification time. Such a file is later reopened by that
 * byte path without following a link.
 */
#include "wifi/ForeignNamedFiles.h"

#include "text/LoadMode.h"
#include "text/TextDecoder.h"
#include "wifi/RegularFile.h"

#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isUtf8(const QByteArray &bytes)
{
    // Stateless keeps nothing between calls, so a name that ends in half a multibyte sequence
    // counts as an error.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QDateTime modifiedTime(const struct stat &status)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000,
                                          Qt::UTC);
}

} // namespace

QList<ForeignNamedFile> foreignNamedFiles(const QString &folder, const QString &codePage)
{
    QList<ForeignNamedFile> files;
    const QByteArray folderPath = QFile::encodeName(folder);
    const std::unique_ptr<DIR, int (*)(DIR *)> directory(opendir(folderPath.constData()), closedir);
    if (!directory)
        return files;
    while (const dirent *entry = readdir(directory.get())) {
        const QByteArray name(entry->d_name);
        // Names that decode as UTF-8, "." and ".." among them, are not kept here.
        if (isUtf8(name))
            continue;
        const QByteArray path = folderPath + '/' + name;
        struct stat status { };
        // lstat looks at the entry itself, so a link, even one to a regular file, fails the
        // S_ISREG test and is skipped.
        if (lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        files.append({decodeText(name, LoadMode::Ansi, codePage), path, qint64(status.st_size), modifiedTime(status)});
    }
    return files;
}

std::unique_ptr<QFile> openForeignNamedFile(const ForeignNamedFile &file)
{
    return openRegularFile(file.path, O_NOFOLLOW);
}
