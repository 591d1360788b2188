/*
 * Five groups of errno values get fixed Chinese reasons, and any other code gets the C library's
 * strerror text, decoded from the local 8-bit encoding.
 */
#include "core/SystemError.h"

#include <cerrno>
#include <cstring>

QString systemErrorText(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间不足");
    case EROFS: return QStringLiteral("文件系统只读");
    case EACCES:
    case EPERM: return QStringLiteral("没有权限");
    case ENOENT: return QStringLiteral("文件或文件夹不存在");
    case ENAMETOOLONG: return QStringLiteral("文件名太长");
    default: return QString::fromLocal8Bit(std::strerror(code));
    }
}
