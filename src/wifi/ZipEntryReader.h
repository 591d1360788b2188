#pragma once

// Reads single entries of a ZIP archive (an EPUB book) without unpacking the rest: stored
// and deflated entries, each held to a size limit, since shared books come from anywhere.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <optional>

class ZipEntryReader {
public:
    explicit ZipEntryReader(const QString &path);

    // Whether the archive's directory could be read.
    bool isOpen() const { return m_open; }
    // The entry's bytes; nothing when it is missing, damaged, of another method, or larger
    // than maxBytes.
    std::optional<QByteArray> read(const QString &name, qint64 maxBytes);

private:
    struct Entry {
        quint16 method = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localHeader = 0;
    };
    bool readDirectory();

    QFile m_file;
    QHash<QString, Entry> m_entries;
    bool m_open = false;
};
