#pragma once

// The archive of an e-book, read entry by entry. Every entry is read with a size limit, so a
// small archive that unpacks to gigabytes is refused instead of filling the memory.

#include <QByteArray>
#include <QString>

#include <optional>

typedef struct zip zip_t;

class EpubZip {
public:
    // Large enough for the biggest page of a 50 MB novel, small enough for any machine.
    static constexpr qint64 defaultEntryLimit = qint64(64) << 20;
    // Everything read from one book together.
    static constexpr qint64 defaultTotalLimit = qint64(512) << 20;

    // Throws EpubError when the file is no readable archive.
    explicit EpubZip(const QString &path, qint64 entryLimit = defaultEntryLimit,
                     qint64 totalLimit = defaultTotalLimit);
    ~EpubZip();
    EpubZip(const EpubZip &) = delete;
    EpubZip &operator=(const EpubZip &) = delete;

    bool contains(const QString &name) const;
    // The entry's bytes; nothing when there is no such entry. Throws EpubError when the entry
    // is larger than the limits allow, encrypted, or broken.
    std::optional<QByteArray> read(const QString &name);

private:
    qint64 indexOf(const QString &name) const;

    zip_t *m_archive = nullptr;
    qint64 m_entryLimit;
    qint64 m_totalLeft;
};
