/*
 * Picks the largest 1024-based unit the size reaches and prints two decimals, so 1536 bytes gives
 * 1536 / 1024 = 1.50 KB.
 */
#include "text/FormatSize.h"

QString FormatSize(qint64 bytes)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    constexpr qint64 tb = gb * 1024;
    if (bytes < kb)
        return QString::asprintf("%lld bytes", static_cast<long long>(bytes));
    if (bytes < mb)
        return QString::asprintf("%.2f KB", double(bytes) / kb);
    if (bytes < gb)
        return QString::asprintf("%.2f MB", double(bytes) / mb);
    // Sizes from 1 TB up are caught here, before the GB case below.
    if (bytes >= tb)
        return QString::asprintf("%.2f TB", double(bytes) / tb);
    return QString::asprintf("%.2f GB", double(bytes) / gb);
}
