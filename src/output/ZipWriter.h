#pragma once

// A ZIP archive written front to back in one pass: entries are compressed on worker threads
// while the caller makes the next ones, and land in the file in the order they were added.
// Only a bounded amount of data waits in memory, so a book of any size costs little more
// than its largest few pages.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ZipWriter {
public:
    // Creates the file at path, which must not exist yet; compresses at the given libdeflate level.
    ZipWriter(const QString &path, int level);
    // Removes the file unless finish() succeeded.
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // False once the file could not be made or written; failure() says why.
    bool isOk() const;
    QString failure() const;
    // Queues one entry, deflated unless stored is set or deflating does not make it smaller.
    void add(const QString &name, QByteArray data, bool stored = false);
    // Writes the central directory and closes the file; answers whether the archive is complete.
    bool finish();

private:
    struct Entry;
    void work(int level);
    void writeReady();
    void writeRaw(const QByteArray &bytes);
    void stopWorkers();

    QFile m_file;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Entry>> m_pending; // in the order added; the front is written next
    size_t m_claimed = 0;                         // entries of m_pending handed to a worker
    qint64 m_pendingBytes = 0;
    bool m_closing = false;
    bool m_finished = false;
    QString m_failure;
    QByteArray m_directory;
    quint64 m_offset = 0;
    quint64 m_entries = 0;
    quint32 m_dosTime = 0;
    quint32 m_dosDate = 0;
    std::vector<std::thread> m_workers;
};
