/*
 * Locates the end-of-directory record by scanning the archive's tail backwards, and loads the
 * central directory into a name-keyed table once, at construction. read() then uses that table to
 * seek to one entry's local header and skip its variable fields. It returns the stored bytes as
 * they are, or inflates deflated ones. Both steps share the one QFile and its position.
 */
#include "wifi/ZipEntryReader.h"

#include <zlib.h>

namespace {

constexpr quint32 endOfDirectorySignature = 0x06054b50;
constexpr quint32 directoryEntrySignature = 0x02014b50;
constexpr quint32 localHeaderSignature = 0x04034b50;
// The fixed part of the end record; a comment of up to longestComment bytes may follow it, so the
// record starts within the last 22 + 65535 bytes.
constexpr qint64 endRecordSize = 22;
constexpr qint64 longestComment = 0xFFFF;
constexpr int largestDirectory = 16 * 1024 * 1024;

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

quint32 u32(const QByteArray &bytes, qsizetype at) { return u16(bytes, at) | quint32(u16(bytes, at + 2)) << 16; }

std::optional<QByteArray> rawInflate(const QByteArray &compressed, quint32 size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits select raw deflate without a zlib header. One Z_FINISH call suffices
    // because the output already has the stated size. The result counts only if the stream ended
    // at exactly that size.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return out;
}

} // namespace

ZipEntryReader::ZipEntryReader(const QString &path)
    : m_file(path)
{
    m_open = m_file.open(QIODevice::ReadOnly) && readDirectory();
}

bool ZipEntryReader::readDirectory()
{
    const qint64 tailSize = std::min(m_file.size(), endRecordSize + longestComment);
    if (tailSize < endRecordSize || !m_file.seek(m_file.size() - tailSize))
        return false;
    const QByteArray tail = m_file.read(tailSize);
    qsizetype end = tail.size() - endRecordSize;
    // Starts where a 22-byte record last fits and walks back: a 100-byte file is checked at offset
    // 78 first, so the last matching signature wins.
    while (end >= 0 && u32(tail, end) != endOfDirectorySignature)
        --end;
    if (end < 0)
        return false;
    const int count = u16(tail, end + 10);
    const quint32 directorySize = u32(tail, end + 12);
    const quint32 directoryStart = u32(tail, end + 16);
    if (directorySize > quint32(largestDirectory) || !m_file.seek(directoryStart))
        return false;
    const QByteArray directory = m_file.read(directorySize);
    qsizetype at = 0;
    // Each directory entry is 46 fixed bytes followed by a name, an extra field and a comment,
    // whose lengths sit at offsets 28, 30 and 32; a repeated name replaces the earlier entry.
    for (int i = 0; i < count; ++i) {
        if (at + 46 > directory.size() || u32(directory, at) != directoryEntrySignature)
            return false;
        const int nameLength = u16(directory, at + 28);
        const qsizetype next = at + 46 + nameLength + u16(directory, at + 30) + u16(directory, at + 32);
        if (next > directory.size())
            return false;
        m_entries.insert(QString::fromUtf8(directory.mid(at + 46, nameLength)),
                         {u16(directory, at + 10), u32(directory, at + 20), u32(directory, at + 24),
                          u32(directory, at + 42)});
        at = next;
    }
    return true;
}

std::optional<QByteArray> ZipEntryReader::read(const QString &name, qint64 maxBytes)
{
    const auto found = m_entries.constFind(name);
    if (!m_open || found == m_entries.cend() || found->size > maxBytes || found->compressedSize > maxBytes)
        return std::nullopt;
    const Entry &entry = *found;
    if (!m_file.seek(entry.localHeader))
        return std::nullopt;
    const QByteArray header = m_file.read(30);
    // The local header has its own name and extra lengths, so the data starts only after them.
    if (header.size() < 30 || u32(header, 0) != localHeaderSignature
        || !m_file.seek(entry.localHeader + 30 + u16(header, 26) + u16(header, 28)))
        return std::nullopt;
    const QByteArray data = m_file.read(entry.compressedSize);
    if (data.size() != qsizetype(entry.compressedSize))
        return std::nullopt;
    if (entry.method == 0)
        return entry.size == entry.compressedSize ? std::optional(data) : std::nullopt;
    if (entry.method == Z_DEFLATED)
        return rawInflate(data, entry.size);
    return std::nullopt;
}
