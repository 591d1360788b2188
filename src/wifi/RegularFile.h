#pragma once

// Opening a file the server offers, without ever waiting on it.

#include <QByteArray>
#include <QFile>

#include <memory>

// Opens a regular file for reading without blocking: a FIFO or device named like a book would
// hold the connection's thread in open() for good. Anything else answers nothing, with errno
// set (ENOENT for a special file, as it is not offered). extraFlags are added to open()'s.
std::unique_ptr<QFile> openRegularFile(const QByteArray &path, int extraFlags = 0);
