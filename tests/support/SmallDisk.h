#pragma once

// A real file system that runs full: a tmpfs of a few kilobytes mounted on a temporary
// folder for the object's life. Mounting needs root, as CI has; elsewhere the object is not
// mounted and the test skips.

#include "TestSupport.h"

#include <QString>

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Why it is not mounted.
    const QString &failure() const { return m_failure; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    // Everything on the disk, hidden files included.
    QStringList entries() const;

private:
    TempFolder m_folder;
    bool m_mounted = false;
    QString m_failure;
};
