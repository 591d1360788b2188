/*
 * Wraps a libzip archive opened read-only. It finds entries by name, trying case-insensitive
 * matching second, and reads each one whole into memory within two budgets: one per entry and one
 * shared by all reads over the archive's life. Each successful read charges its size against the
 * shared budget, so the order of reads decides which read is refused once the budget runs low.
 * Encrypted entries and entries past a limit throw EpubError.
 */
#include "ebook/EpubZip.h"

#include "ebook/EpubError.h"

#include <QFile>

#include <zip.h>

EpubZip::EpubZip(const QString &path, qint64 entryLimit, qint64 totalLimit)
    : m_entryLimit(entryLimit)
    , m_totalLeft(totalLimit)
{
    int error = 0;
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!m_archive)
        throw EpubError{QStringLiteral("无法打开EPUB文件：不是有效的ZIP压缩包")};
}

EpubZip::~EpubZip()
{
    // zip_discard closes the archive without writing anything back.
    zip_discard(m_archive);
}

qint64 EpubZip::indexOf(const QString &name) const
{
    const QByteArray utf8 = name.toUtf8();
    // An exact match is tried first, so a case-insensitive match is used only when no exact name
    // exists.
    zip_int64_t index = zip_name_locate(m_archive, utf8.constData(), ZIP_FL_ENC_GUESS);
    // Books made on case-insensitive file systems often spell a name differently in the package.
    if (index < 0)
        index = zip_name_locate(m_archive, utf8.constData(), ZIP_FL_ENC_GUESS | ZIP_FL_NOCASE);
    return index;
}

bool EpubZip::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

std::optional<QByteArray> EpubZip::read(const QString &name)
{
    const qint64 index = indexOf(name);
    if (index < 0)
        return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0)
        throw EpubError{QStringLiteral("EPUB文件已损坏：无法读取 %1").arg(name)};
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw EpubError{QStringLiteral("此书受DRM保护或已加密，无法读取")};

    // The smaller of the per-entry limit and the rest of the total applies to this read.
    const qint64 limit = qMin(m_entryLimit, m_totalLeft);
    const auto tooLarge = [&] {
        return EpubError{QStringLiteral("EPUB文件中的 %1 解压后过大（超过 %2 MB），已拒绝读取")
                             .arg(name)
                             .arg(limit >> 20)};
    };
    // The stored size may lie, so reading stops at the limit whatever the header says.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(limit))
        throw tooLarge();
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        throw EpubError{QStringLiteral("EPUB文件已损坏：无法读取 %1").arg(name)};
    QByteArray bytes;
    // One byte beyond the stated size lets the loop see data past that size. When the buffer
    // fills, it grows to twice its size, at least 4096 and at most limit + 1, and filling limit +
    // 1 bytes means the entry is too large. Example: a stated size of 100 gives 101 bytes; filling
    // them grows the buffer to 4096.
    bytes.resize(qsizetype((stat.valid & ZIP_STAT_SIZE) ? stat.size : 0) + 1);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit)
                break;
            bytes.resize(qMin<qint64>(qMax<qint64>(bytes.size() * 2, 4096), limit + 1));
        }
        const zip_int64_t got = zip_fread(file, bytes.data() + filled, zip_uint64_t(bytes.size() - filled));
        if (got < 0) {
            zip_fclose(file);
            throw EpubError{QStringLiteral("EPUB文件已损坏：无法解压 %1").arg(name)};
        }
        if (got == 0)
            break;
        filled += got;
    }
    zip_fclose(file);
    if (filled > limit)
        throw tooLarge();
    bytes.truncate(filled);
    // Only successful reads are charged against the total.
    m_totalLeft -= filled;
    return bytes;
}
