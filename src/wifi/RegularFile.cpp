/*
 * Opens a path read-only without blocking, and keeps the descriptor only when fstat shows a
 * regular file, handing it to a QFile that closes it.
 */
#include "wifi/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::unique_ptr<QFile> openRegularFile(const QByteArray &path, int extraFlags)
{
    const int descriptor = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    if (descriptor < 0)
        return nullptr;
    struct stat status { };
    auto opened = std::make_unique<QFile>();
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || !opened->open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        close(descriptor);
        // Any refusal here reports as absent.
        errno = ENOENT;
        return nullptr;
    }
    return opened;
}
