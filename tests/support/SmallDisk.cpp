/*
 * Mounts a tmpfs of the given size over the object's own temporary folder, only when running as
 * root, and keeps the error text otherwise. The destructor detaches it lazily before the member
 * folder is removed.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SmallDisk::SmallDisk(int kilobytes)
{
    if (geteuid() != 0) {
        m_failure = QStringLiteral("mounting a tmpfs needs root");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    m_mounted = mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_failure = QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

QStringList SmallDisk::entries() const
{
    return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
