/*
 * Reads the title, the author and the cover picture from MOBI-family and EPUB books. MobiFile
 * reads the Palm database header and its table of record offsets, then parses record 0's MOBI
 * header and the EXTH records after it. Its cover is a record counted from the first image record.
 * For EPUB, readEpubPackage follows META-INF/container.xml to the package document through
 * ZipEntryReader and picks the cover item from the manifest. readBookMetadata and readBookCover
 * choose the reader by extension alone, and they return empty values whenever a step fails.
 */
#include "wifi/BookMetadata.h"

#include "wifi/ZipEntryReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <optional>

namespace {

// Pictures and package documents are small; anything larger is not what it claims to be.
constexpr qint64 largestPackage = 4 * 1024 * 1024;
constexpr qint64 largestPicture = 16 * 1024 * 1024;

// Reads four bytes at the given position as an unsigned big-endian number. The caller must make
// sure that at + 4 does not pass the end of bytes.
quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16
        | quint32(quint8(bytes[at + 2])) << 8 | quint8(bytes[at + 3]);
}

// A Palm database of the MOBI family: its record offsets and the metadata of record 0.
class MobiFile {
public:
    explicit MobiFile(const QString &path)
        : m_file(path)
    {
        // The constructor stops at the first failure and leaves no offsets and the default
        // metadata. metadata() is then empty and picture() finds no record.
        if (!m_file.open(QIODevice::ReadOnly))
            return;
        const QByteArray header = m_file.read(78);
        if (header.size() < 78)
            return;
        // The record count is the big-endian 16-bit value in bytes 76 and 77 of the 78-byte
        // header. Each 8-byte entry of the list that follows starts with the record's offset.
        const int count = quint8(header[76]) << 8 | quint8(header[77]);
        const QByteArray list = m_file.read(qint64(count) * 8);
        if (count == 0 || list.size() != count * 8)
            return;
        for (int i = 0; i < count; ++i)
            m_offsets.append(bigEndian32(list, i * 8));
        // The file size is appended as an end marker, so record i spans m_offsets[i] to
        // m_offsets[i + 1], the last record included. With 3 records the list holds 4 values.
        m_offsets.append(quint32(m_file.size()));
        readRecordZero();
    }

    BookMetadata metadata() const { return m_metadata; }

    QByteArray picture(bool thumbnail)
    {
        // The thumbnail index is used only when asked for and present, and the cover index
        // otherwise. With neither index the result is empty.
        const std::optional<quint32> index = thumbnail && m_thumbnail ? m_thumbnail : m_cover;
        if (!index || m_firstImage == 0xFFFFFFFF)
            return {};
        // The cover and thumbnail indexes count from the first image record. For example, first
        // image 120 and cover 2 read record 122.
        return record(qsizetype(m_firstImage) + *index, largestPicture);
    }

private:
    QByteArray record(qsizetype index, qint64 maxBytes)
    {
        // Returns an empty array for an index outside the table, for offsets that go backwards,
        // for a record larger than maxBytes and for a failed seek.
        if (index < 0 || index + 1 >= m_offsets.size() || m_offsets[index + 1] < m_offsets[index]
            || m_offsets[index + 1] - m_offsets[index] > maxBytes || !m_file.seek(m_offsets[index]))
            return {};
        return m_file.read(m_offsets[index + 1] - m_offsets[index]);
    }

    void readRecordZero()
    {
        const QByteArray zero = record(0, largestPackage);
        // Record 0 must hold at least 0x84 bytes, enough for every fixed field read below, and
        // must have "MOBI" at offset 16.
        if (zero.size() < 0x84 || zero.mid(16, 4) != "MOBI")
            return;
        m_firstImage = bigEndian32(zero, 0x6C);
        // The value at 20 is added to 16, and the EXTH block is expected at the resulting
        // position.
        const quint32 exthAt = 16 + bigEndian32(zero, 20);
        // The EXTH block is read only when bit 0x40 of the value at 0x80 is set and its 12-byte
        // head fits in the record. The head holds the record count at offset 8.
        if (!(bigEndian32(zero, 0x80) & 0x40) || exthAt + 12 > quint32(zero.size()) || zero.mid(exthAt, 4) != "EXTH")
            return;
        const quint32 count = bigEndian32(zero, exthAt + 8);
        qsizetype at = exthAt + 12;
        // Each EXTH record has a type, a length and then its data, and the length includes the
        // 8-byte head. A length below 8, or one that runs past record 0, ends the walk and keeps
        // what was already read.
        for (quint32 i = 0; i < count && at + 8 <= zero.size(); ++i) {
            const quint32 type = bigEndian32(zero, at);
            const quint32 length = bigEndian32(zero, at + 4);
            if (length < 8 || at + length > quint32(zero.size()))
                break;
            const QByteArray data = zero.mid(at + 8, length - 8);
            // Type 100 keeps only the first author, while type 503 keeps the last title seen.
            // Types 201 and 202 count only when their data is exactly four bytes.
            if (type == 100 && m_metadata.author.isEmpty())
                m_metadata.author = QString::fromUtf8(data).trimmed();
            else if (type == 503)
                m_metadata.title = QString::fromUtf8(data).trimmed();
            else if (type == 201 && data.size() == 4)
                m_cover = bigEndian32(data, 0);
            else if (type == 202 && data.size() == 4)
                m_thumbnail = bigEndian32(data, 0);
            at += length;
        }
        // The cover type comes from the signature in the first 8 bytes of the cover record. A
        // cover that is not JPEG, PNG or GIF leaves the type empty.
        if (m_cover && m_firstImage != 0xFFFFFFFF)
            m_metadata.coverType = pictureType(record(qsizetype(m_firstImage) + *m_cover, largestPicture).left(8));
    }

    QFile m_file;
    QList<quint32> m_offsets;
    BookMetadata m_metadata;
    quint32 m_firstImage = 0xFFFFFFFF;
    std::optional<quint32> m_cover;
    std::optional<quint32> m_thumbnail;
};

// An EPUB's package document: its title, first author and cover picture's entry.
struct EpubPackage {
    BookMetadata metadata;
    QString coverEntry;
};

std::optional<EpubPackage> readEpubPackage(ZipEntryReader &zip)
{
    const std::optional<QByteArray> container = zip.read(QStringLiteral("META-INF/container.xml"), largestPackage);
    if (!container)
        return std::nullopt;
    QString packagePath;
    // The loop ends at the first rootfile element that carries a non-empty full-path attribute.
    for (QXmlStreamReader xml(*container); !xml.atEnd() && packagePath.isEmpty();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("rootfile"))
            packagePath = xml.attributes().value(QLatin1String("full-path")).toString();
    }
    const std::optional<QByteArray> package = zip.read(packagePath, largestPackage);
    if (!package)
        return std::nullopt;

    EpubPackage result;
    struct Item {
        QString href;
        QString mediaType;
    };
    QHash<QString, Item> items; // by manifest id
    QString coverId;
    Item coverImage; // the item with the cover-image property
    for (QXmlStreamReader xml(*package); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // The reader matches local names, so dc:title and dc:creator match whatever their prefix.
        // The first title and the first creator win.
        if (xml.name() == QLatin1String("title") && result.metadata.title.isEmpty()) {
            result.metadata.title = xml.readElementText().trimmed();
        } else if (xml.name() == QLatin1String("creator") && result.metadata.author.isEmpty()) {
            result.metadata.author = xml.readElementText().trimmed();
        } else if (xml.name() == QLatin1String("meta") && attributes.value(QLatin1String("name")) == QLatin1String("cover")) {
            coverId = attributes.value(QLatin1String("content")).toString();
        } else if (xml.name() == QLatin1String("item")) {
            const Item item{attributes.value(QLatin1String("href")).toString(),
                            attributes.value(QLatin1String("media-type")).toString()};
            items.insert(attributes.value(QLatin1String("id")).toString(), item);
            if (attributes.value(QLatin1String("properties")).split(QLatin1Char(' ')).contains(QLatin1String("cover-image")))
                coverImage = item;
        }
    }
    // The meta's id is used only when no item carried cover-image. An unknown or empty id yields
    // an empty item, and then there is no cover.
    if (coverImage.href.isEmpty())
        coverImage = items.value(coverId);
    // Only image media types count as covers. The href is relative to the package document's
    // folder, so package "OEBPS/content.opf" and href "images/c.jpg" give "OEBPS/images/c.jpg".
    if (!coverImage.href.isEmpty() && coverImage.mediaType.startsWith(QLatin1String("image/"))) {
        const QString folder = QFileInfo(packagePath).path();
        result.coverEntry = QDir::cleanPath(folder == QLatin1String(".") ? coverImage.href
                                                                         : folder + QLatin1Char('/') + coverImage.href);
        // For EPUB the cover type is the declared media type; it is not read from the picture's
        // bytes as it is for MOBI.
        result.metadata.coverType = coverImage.mediaType.toLatin1();
    }
    return result;
}

bool isEpub(const QString &path) { return path.endsWith(QLatin1String(".epub"), Qt::CaseInsensitive); }

bool isMobiFamily(const QString &path)
{
    return path.endsWith(QLatin1String(".mobi"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".azw3"), Qt::CaseInsensitive);
}

} // namespace

BookMetadata readBookMetadata(const QString &path)
{
    // The reader is chosen by extension with case ignored. A file whose content does not fit its
    // extension yields empty metadata.
    if (isMobiFamily(path))
        return MobiFile(path).metadata();
    if (isEpub(path)) {
        ZipEntryReader zip(path);
        if (const std::optional<EpubPackage> package = readEpubPackage(zip))
            return package->metadata;
    }
    return {};
}

QByteArray readBookCover(const QString &path, bool thumbnail)
{
    if (isMobiFamily(path))
        return MobiFile(path).picture(thumbnail);
    if (isEpub(path)) {
        ZipEntryReader zip(path);
        // The same zip reader serves both the package and the cover entry. A missing or oversized
        // entry gives an empty array.
        if (const std::optional<EpubPackage> package = readEpubPackage(zip); package && !package->coverEntry.isEmpty())
            return zip.read(package->coverEntry, largestPicture).value_or(QByteArray());
    }
    return {};
}

// Only the leading signature is checked, so input shorter than a signature gives an empty type.
QByteArray pictureType(const QByteArray &picture)
{
    if (picture.startsWith("\xFF\xD8\xFF"))
        return "image/jpeg";
    if (picture.startsWith("\x89PNG"))
        return "image/png";
    if (picture.startsWith("GIF8"))
        return "image/gif";
    return {};
}
