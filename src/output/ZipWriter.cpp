/*
 * Writes a ZIP archive as entries arrive. add queues an entry, and worker threads (one per core)
 * each take the next unclaimed entry, compute its CRC and deflate it outside the lock. Whichever
 * worker finishes writes every ready entry from the front of the queue, so the archive keeps the
 * order of add. The central directory grows in memory alongside and is written with the end record
 * by finish, which first lets the workers drain the queue. After a failure, entries are still
 * dequeued but nothing more is written, and the destructor removes the unfinished file.
 */
#include "output/ZipWriter.h"

#include "core/SystemError.h"

#include <QDateTime>

#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <tuple>

namespace {

constexpr quint64 zip32Limit = std::numeric_limits<quint32>::max();
// Archives this large need the ZIP64 extensions, which e-book readers do not all read.
const QString tooLarge = QStringLiteral("超过 ZIP 格式的上限（4 GB、65535 个文件）");

// Raw data waiting to be written, beyond which add() waits for the workers.
constexpr qint64 pendingLimit = 8 * 1024 * 1024;

void appendU16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void appendU32(QByteArray &out, quint32 value)
{
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

// The moment in the MS-DOS form the ZIP headers keep.
std::pair<quint32, quint32> dosTimeAndDate(const QDateTime &moment)
{
    const QTime time = moment.time();
    const QDate date = moment.date();
    // Seconds are kept in steps of two, so 59 is stored as 29. Years before 1980 become 1980.
    return {quint32(time.hour() << 11 | time.minute() << 5 | time.second() / 2),
            quint32((std::max(date.year(), 1980) - 1980) << 9 | date.month() << 5 | date.day())};
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor *compressor) const { libdeflate_free_compressor(compressor); }
};

} // namespace

struct ZipWriter::Entry {
    QByteArray name;
    QByteArray data; // the entry's bytes, replaced by the deflated ones when they are smaller
    bool stored = false;
    bool ready = false;
    quint32 crc = 0;
    qint64 size = 0;
};

ZipWriter::ZipWriter(const QString &path, int level)
    : m_file(path)
{
    std::tie(m_dosTime, m_dosDate) = dosTimeAndDate(QDateTime::currentDateTime());
    errno = 0;
    // NewOnly fails when the path already exists, so the destructor's removal only reaches a file
    // this writer created.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_failure = errno ? systemErrorText(errno) : m_file.errorString();
        return;
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i)
        m_workers.emplace_back([this, level] { work(level); });
}

ZipWriter::~ZipWriter()
{
    stopWorkers();
    if (!m_finished && m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

bool ZipWriter::isOk() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure.isEmpty();
}

QString ZipWriter::failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void ZipWriter::add(const QString &name, QByteArray data, bool stored)
{
    auto entry = std::make_unique<Entry>();
    entry->name = name.toUtf8();
    entry->data = std::move(data);
    entry->stored = stored;
    std::unique_lock lock(m_mutex);
    // Blocks while 8 MB of raw data are waiting, so a fast caller cannot queue the whole book at
    // once. A failure releases the wait, and the entry is then dropped.
    m_changed.wait(lock, [this] { return m_pendingBytes < pendingLimit || !m_failure.isEmpty(); });
    if (!m_failure.isEmpty())
        return;
    m_pendingBytes += entry->data.size();
    m_pending.push_back(std::move(entry));
    m_changed.notify_all();
}

void ZipWriter::work(int level)
{
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_closing || m_claimed < m_pending.size(); });
        // This is reached with nothing unclaimed only when closing, so stopWorkers returns only
        // after every queued entry has been compressed and written.
        if (m_claimed == m_pending.size())
            return;
        Entry &entry = *m_pending[m_claimed++];
        lock.unlock();
        entry.size = entry.data.size();
        entry.crc = quint32(libdeflate_crc32(0, entry.data.constData(), size_t(entry.data.size())));
        if (!entry.stored && compressor) {
            QByteArray packed(qsizetype(libdeflate_deflate_compress_bound(compressor.get(), size_t(entry.size))),
                              Qt::Uninitialized);
            const size_t packedSize = libdeflate_deflate_compress(
                compressor.get(), entry.data.constData(), size_t(entry.size), packed.data(), size_t(packed.size()));
            // A result of 0 means the output did not fit. In that case, as when the result is no
            // smaller than the input, the entry is stored raw.
            if (packedSize > 0 && qint64(packedSize) < entry.size) {
                packed.truncate(qsizetype(packedSize));
                entry.data = std::move(packed);
            } else {
                entry.stored = true;
            }
        }
        lock.lock();
        entry.ready = true;
        writeReady();
        m_changed.notify_all();
    }
}

// With the lock held: writes the entries at the front that are compressed, in order.
void ZipWriter::writeReady()
{
    while (!m_pending.empty() && m_pending.front()->ready) {
        const std::unique_ptr<Entry> entry = std::move(m_pending.front());
        m_pending.pop_front();
        // m_claimed counts from the front of the queue, so it drops by one with each entry removed
        // there.
        --m_claimed;
        // entry->size is the raw size that add counted in, not the deflated size.
        m_pendingBytes -= entry->size;
        if (!m_failure.isEmpty())
            continue;
        // The 30 is the local header that comes before the name. This check keeps every offset the
        // directory stores below 4 GB, and it stops the entry count at 65535 so it fits the end
        // record's 16-bit fields.
        if (m_offset + quint64(entry->data.size()) + 30 + quint64(entry->name.size()) >= zip32Limit
            || quint64(entry->size) >= zip32Limit || m_entries == 0xFFFF) {
            m_failure = tooLarge;
            continue;
        }
        const quint32 flags = isAscii(entry->name) ? 0 : 0x0800; // names in UTF-8
        const quint32 method = entry->stored ? 0 : 8;
        // The fields from version needed through the extra-field length are identical in the local
        // header and the directory entry, so they are built once.
        QByteArray common;
        appendU16(common, 20); // version needed: 2.0
        appendU16(common, flags);
        appendU16(common, method);
        appendU16(common, m_dosTime);
        appendU16(common, m_dosDate);
        appendU32(common, entry->crc);
        appendU32(common, quint32(entry->data.size()));
        appendU32(common, quint32(entry->size));
        appendU16(common, quint32(entry->name.size()));
        appendU16(common, 0); // extra field

        QByteArray local("PK\x03\x04", 4);
        local += common;
        local += entry->name;
        appendU32(m_directory, 0x02014b50);
        appendU16(m_directory, 3 << 8 | 20); // made by Unix, version 2.0
        m_directory += common;
        appendU16(m_directory, 0);              // comment
        appendU16(m_directory, 0);              // disk
        appendU16(m_directory, 0);              // internal attributes
        appendU32(m_directory, 0100644u << 16); // a regular file, rw-r--r--
        // m_offset is still the start of this entry's local header, because that header is written
        // just below.
        appendU32(m_directory, quint32(m_offset));
        m_directory += entry->name;
        writeRaw(local);
        writeRaw(entry->data);
        ++m_entries;
    }
}

void ZipWriter::writeRaw(const QByteArray &bytes)
{
    if (!m_failure.isEmpty())
        return;
    errno = 0;
    if (m_file.write(bytes) != bytes.size()) {
        m_failure = errno ? systemErrorText(errno) : m_file.errorString();
        return;
    }
    m_offset += quint64(bytes.size());
}

void ZipWriter::stopWorkers()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
    // The list is cleared so that a second call, from finish and then the destructor, does not
    // join the same threads again.
    m_workers.clear();
}

bool ZipWriter::finish()
{
    stopWorkers();
    const std::lock_guard lock(m_mutex);
    if (!m_failure.isEmpty() || !m_file.isOpen())
        return false;
    // The directory must also end below the 32-bit limit, because the end record stores its size
    // and offset in 32 bits.
    if (m_offset + quint64(m_directory.size()) >= zip32Limit) {
        m_failure = tooLarge;
        return false;
    }
    QByteArray end;
    appendU32(end, 0x06054b50);
    appendU16(end, 0); // this disk
    appendU16(end, 0); // the directory's disk
    appendU16(end, quint32(m_entries));
    appendU16(end, quint32(m_entries));
    appendU32(end, quint32(m_directory.size()));
    appendU32(end, quint32(m_offset));
    appendU16(end, 0); // comment
    writeRaw(m_directory);
    writeRaw(end);
    errno = 0;
    // Buffered bytes are flushed and checked before the file counts as finished. Only then does
    // the destructor leave it in place.
    if (m_failure.isEmpty() && !m_file.flush())
        m_failure = errno ? systemErrorText(errno) : m_file.errorString();
    if (!m_failure.isEmpty())
        return false;
    m_file.close();
    m_finished = true;
    return true;
}
