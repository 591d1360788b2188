#include "output/StagingFolder.h"

#include "core/SystemError.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace {

// Makes the folder and its missing parents; answers 0, or the error of the first folder that
// could not be made, which says more than the missing folder that follows from it.
int makeFolders(const QByteArray &path)
{
    struct stat info { };
    if (::stat(path.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0) {
        if (const int error = makeFolders(path.left(slash)))
            return error;
    }
    return ::mkdir(path.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

// The folders alive in this process. Kept process-wide only so that an interrupted command
// can still remove them: a signal ends the process without unwinding any stack.
std::mutex liveMutex;
QStringList liveFolders;
bool ending = false; // once the process is ending, no folder is made any more

} // namespace

StagingFolder::StagingFolder(const QString &outputDir)
{
    const QString parent = outputDir.isEmpty() ? QDir::currentPath() : QDir::cleanPath(outputDir);
    QByteArray pattern = QFile::encodeName(parent + QStringLiteral("/.quirn-run-XXXXXX"));
    // Made and registered in one step, so that an ending process misses none. The parents are
    // made in that step too: a parent may be another staging folder, which an ending process
    // has just moved aside and must not find made again under its old name.
    const std::lock_guard lock(liveMutex);
    if (ending) {
        m_failure = QStringLiteral("%1：%2").arg(parent, QString::fromLocal8Bit(std::strerror(EINTR)));
        return;
    }
    if (const int error = makeFolders(QFile::encodeName(parent))) {
        m_failure = QStringLiteral("%1：%2").arg(parent, systemErrorText(error));
        return;
    }
    // mkdtemp makes a new folder only for this process (mode 0700) and never reuses an
    // existing name, link or not.
    if (!mkdtemp(pattern.data())) {
        m_failure = QStringLiteral("%1：%2").arg(parent, systemErrorText(errno));
        return;
    }
    m_path = QFile::decodeName(pattern) + QLatin1Char('/');
    liveFolders.append(m_path);
}

StagingFolder::~StagingFolder()
{
    if (m_path.isEmpty())
        return;
    // removeRecursively deletes links themselves, never what they point to.
    QDir(m_path).removeRecursively();
    const std::lock_guard lock(liveMutex);
    liveFolders.removeOne(m_path);
}

void removeLiveStagingFolders()
{
    const std::lock_guard lock(liveMutex);
    ending = true;
    for (const QString &folder : std::as_const(liveFolders)) {
        // Moved aside first: a job still writing can then make no new file under the old name
        // while the folder is emptied.
        const QString aside = folder.chopped(1) + QStringLiteral(".ending");
        const bool moved = std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(aside).constData())
            == 0;
        // The book's other threads may still add or drop a file while it is emptied, which
        // fails that round; they cannot for long, as the process ends right after.
        for (int round = 0; round < 50 && !QDir(moved ? aside : folder).removeRecursively(); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
