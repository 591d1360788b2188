#include "output/MobiRecords.h"

#include "core/SystemError.h"
#include "output/MobiBytes.h"
#include "output/PalmDoc.h"
#include "text/Version.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t windowsLocaleChinese = 4;

// How many continuation bytes of the character cut at the end of text[start, end) lie
// beyond end.
int overlapBytes(const QByteArray &text, qsizetype start, qsizetype end)
{
    if (end >= text.size())
        return 0;
    qsizetype lead = end - 1;
    while (lead > start && lead > end - 4 && (uchar(text[lead]) & 0xC0) == 0x80)
        --lead;
    const uchar c = uchar(text[lead]);
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::max(0, int(length - (end - lead)));
}

// A trailing entry: data, then its total size as a backward variable-width integer.
QByteArray trailingEntry(const QByteArray &data)
{
    uint32_t sizeBytes = 1;
    while (backwardVwi(uint32_t(data.size()) + sizeBytes).size() != qsizetype(sizeBytes))
        ++sizeBytes;
    return data + backwardVwi(uint32_t(data.size()) + sizeBytes);
}

// The container's own name: ASCII only, at most 31 bytes. Readers show the full title.
QByteArray databaseName(const QString &title)
{
    QByteArray name;
    bool hasLetters = false;
    for (const QChar c : title) {
        if (name.size() == 31)
            break;
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) {
            name += char(c.unicode());
            hasLetters = true;
        } else if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('_')) {
            name += '_';
        }
    }
    return hasLetters ? name : QByteArray("book");
}

QByteArray palmDatabaseHeader(const QString &title, const QList<QByteArray> &records)
{
    const uint32_t now = uint32_t(QDateTime::currentSecsSinceEpoch());
    QByteArray header = databaseName(title);
    header.append(32 - header.size(), '\0');
    appendU16(header, 0);
    appendU16(header, 0);
    appendU32(header, now);
    appendU32(header, now);
    header.append(16, '\0'); // backup date, modification number, appInfo, sortInfo
    header += "BOOKMOBI";
    appendU32(header, uint32_t(2 * records.size() - 1));
    appendU32(header, 0);
    appendU16(header, uint32_t(records.size()));
    uint32_t offset = uint32_t(78 + 8 * records.size() + 2);
    for (qsizetype i = 0; i < records.size(); ++i) {
        appendU32(header, offset);
        appendU32(header, uint32_t(2 * i)); // attributes 0, unique ID
        offset += uint32_t(records[i].size());
    }
    appendU16(header, 0);
    return header;
}

} // namespace

QList<QByteArray> compressedTextRecords(const QByteArray &text, const std::function<QByteArray(int)> &trailing,
                                        StatusView &view, const std::stop_token &stop)
{
    const qsizetype count = (text.size() + textRecordSize - 1) / textRecordSize;
    view.Max(count);
    QList<QByteArray> records(count);
    // Records are compressed on their own, so every core takes blocks of them; the calling
    // thread alone reports progress.
    QByteArray *compressed = records.data();
    std::atomic<qsizetype> nextBlock = 0;
    std::atomic<qsizetype> finished = 0;
    const auto compressBlocks = [&](bool reports) {
        constexpr qsizetype block = 64;
        for (qsizetype first = nextBlock.fetch_add(block); first < count; first = nextBlock.fetch_add(block)) {
            if (stop.stop_requested())
                return;
            const qsizetype last = std::min(first + block, count);
            for (qsizetype r = first; r < last; ++r) {
                const qsizetype start = r * textRecordSize;
                const qsizetype end = std::min<qsizetype>(start + textRecordSize, text.size());
                compressed[r] = palmDocCompress(QByteArrayView(text).sliced(start, end - start));
            }
            const qsizetype done = finished += last - first;
            if (reports)
                view.PoserVialue(double(done));
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned i = 1; i < std::thread::hardware_concurrency(); ++i)
            helpers.emplace_back(compressBlocks, false);
        compressBlocks(true);
    }
    if (stop.stop_requested())
        return {};
    if (count > 0)
        view.PoserVialue(double(count));
    for (qsizetype r = 0; r < count; ++r) {
        const qsizetype start = r * textRecordSize;
        const qsizetype end = std::min<qsizetype>(start + textRecordSize, text.size());
        // Multibyte entry: the rest of a character cut by the record end, then its length.
        const int overlap = overlapBytes(text, start, end);
        QByteArray &record = records[r];
        record += text.mid(end, overlap);
        record += char(overlap);
        record += trailingEntry(trailing(int(r)));
    }
    return records;
}

void ExthRecords::add(uint32_t type, const QByteArray &data)
{
    appendU32(m_records, type);
    appendU32(m_records, uint32_t(data.size() + 8));
    m_records += data;
    ++m_count;
}

void ExthRecords::add(uint32_t type, uint32_t value)
{
    QByteArray data;
    appendU32(data, value);
    add(type, data);
}

QByteArray ExthRecords::block() const
{
    QByteArray exth("EXTH");
    appendU32(exth, uint32_t(12 + m_records.size()));
    appendU32(exth, m_count);
    exth += m_records;
    padToFour(exth);
    return exth;
}

QByteArray metadataText(const QString &text)
{
    QString kept = text.normalized(QString::NormalizationForm_C);
    kept.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return kept.toUtf8();
}

void addBookExth(ExthRecords &exth, const QString &author, const QByteArray &title, uint32_t startOffset)
{
    if (!author.trimmed().isEmpty())
        exth.add(100, metadataText(author.trimmed()));
    exth.add(106, QDate::currentDate().toString(Qt::ISODate).toUtf8());
    exth.add(108, (QStringLiteral("Quirn ") + GetAppVersion()).toUtf8());
    exth.add(113, QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    exth.add(116, startOffset);
    exth.add(201, 0u); // cover: the first image record
    exth.add(202, 1u); // thumbnail: the second
    exth.add(203, 0u); // the cover is a real one
    // The creator values most sideloaded books carry (calibre writes the same), so devices
    // treat the book like those; our own name is in the contributor record.
    exth.add(204, 201u);
    exth.add(205, 1u);
    exth.add(206, 2u);
    exth.add(207, 33307u);
    exth.add(501, QByteArray("EBOK"));
    exth.add(503, title);
    exth.add(524, QByteArray("zh"));
}

QByteArray recordZero(const RecordZero &fields, const QByteArray &exth, const QByteArray &title)
{
    const uint32_t headerLength = fields.version == 8 ? 264 : 232;
    QByteArray r;
    appendU16(r, 2); // PalmDOC compression
    appendU16(r, 0);
    appendU32(r, fields.textLength);
    appendU16(r, fields.textRecords);
    appendU16(r, textRecordSize);
    appendU32(r, 0); // no encryption
    r += "MOBI";
    appendU32(r, headerLength);
    appendU32(r, 2);     // a book
    appendU32(r, 65001); // UTF-8
    appendU32(r, QRandomGenerator::global()->generate());
    appendU32(r, uint32_t(fields.version)); // file version
    for (int i = 0; i < 10; ++i)
        appendU32(r, 0xFFFFFFFF); // dictionary indexes: none
    appendU32(r, fields.firstNonText);
    appendU32(r, uint32_t(16 + headerLength + exth.size()));
    appendU32(r, uint32_t(title.size()));
    appendU32(r, windowsLocaleChinese);
    appendU32(r, 0);
    appendU32(r, 0);
    appendU32(r, uint32_t(fields.version)); // minimum reader version
    appendU32(r, fields.firstResource);
    r.append(16, '\0'); // no HUFF/CDIC compression
    appendU32(r, fields.exthFlags);
    r.append(32, '\0');
    appendU32(r, 0xFFFFFFFF);
    appendU32(r, 0xFFFFFFFF); // no DRM
    r.append(20, '\0');
    appendU32(r, fields.contentRecords);
    appendU32(r, fields.flowCount);
    appendU32(r, fields.fcis);
    appendU32(r, 1);
    appendU32(r, fields.flis);
    appendU32(r, 1);
    r.append(8, '\0');
    appendU32(r, 0xFFFFFFFF); // no SRCS
    appendU32(r, 0);
    appendU32(r, 0xFFFFFFFF);
    appendU32(r, 0xFFFFFFFF);
    appendU32(r, fields.extraFlags);
    appendU32(r, fields.ncx);
    if (fields.version == 8) {
        appendU32(r, fields.fragmentIndex);
        appendU32(r, fields.skeletonIndex);
        appendU32(r, 0xFFFFFFFF); // no DATP
        appendU32(r, fields.guideIndex);
        r += QByteArray::fromHex("FFFFFFFF00000000FFFFFFFF00000000");
    }
    Q_ASSERT(r.size() == 16 + qsizetype(headerLength));
    r += exth;
    r += title;
    r.append(2, '\0');
    padToFour(r);
    return r;
}

QByteArray flisRecord()
{
    return QByteArray::fromHex("464C4953000000080041000000000000FFFFFFFF000100030000000300000001FFFFFFFF");
}

QString writePalmDatabase(const QString &path, const QString &title, const QList<QByteArray> &records,
                          const QString &failureText)
{
    const QByteArray header = palmDatabaseHeader(title, records);
    QSaveFile file(path);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly) && file.write(header) == header.size();
    for (const QByteArray &record : records)
        written = written && file.write(record) == record.size();
    written = written && file.commit();
    // A write that fills the disk part way is short without an error of the file's own; the
    // failed system call left its cause in errno.
    if (const int code = errno; !written)
        return failureText.arg(path, code ? systemErrorText(code) : file.errorString());
    return QString();
}
