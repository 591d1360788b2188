#include "output/StagingFolder.h"

#include "core/SystemError.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace {

// The folders alive in this process. Kept process-wide only so that an interrupted command
// can still remove them: a signal ends the process without unwinding any stack.
std::mutex liveMutex;
QStringList liveFolders;

} // namespace

StagingFolder::StagingFolder(const QString &outputDir)
{
    const QString parent = outputDir.isEmpty() ? QDir::currentPath() : QDir::cleanPath(outputDir);
    QByteArray pattern = QFile::encodeName(parent + QStringLiteral("/.quirn-run-XXXXXX"));
    // When the parents cannot be made, mkdtemp below says why.
    QDir().mkpath(parent);
    // mkdtemp makes a new folder only for this process (mode 0700) and never reuses an
    // existing name, link or not.
    if (!mkdtemp(pattern.data())) {
        m_failure = QStringLiteral("%1：%2").arg(parent, systemErrorText(errno));
        return;
    }
    m_path = QFile::decodeName(pattern) + QLatin1Char('/');
    const std::lock_guard lock(liveMutex);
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
    for (const QString &folder : std::as_const(liveFolders))
        QDir(folder).removeRecursively();
}
