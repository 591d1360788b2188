#include "output/MobiIndex.h"

#include "output/MobiBytes.h"
#include "output/VolumeHeadings.h"

#include <algorithm>

namespace {

constexpr int indxHeaderLength = 192;
// Index records carry 16-bit offsets; data records stop short of 64 KiB with some room to spare.
constexpr qsizetype indexRecordLimit = 0x10000 - 1024;
constexpr qsizetype labelRecordLimit = 0x10000 - 8;
// libmobi refuses an index of more label records than this ("Corrupted data").
constexpr qsizetype labelRecordsLimit = 0xF;
constexpr int labelMaxCharacters = 500;

struct Tag {
    uint8_t number;
    uint8_t mask;
};
constexpr Tag flatTags[] = {{1, 0x01}, {2, 0x02}, {3, 0x04}, {4, 0x08}};
constexpr Tag nestedTags[] = {{1, 0x01}, {2, 0x02}, {3, 0x04}, {4, 0x08}, {21, 0x10}, {22, 0x20}, {23, 0x40}};

bool isNested(const QList<MobiIndexEntry> &entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const MobiIndexEntry &e) { return e.depth > 0; });
}

QByteArray indxHeader(uint32_t type, uint32_t idxtOffset, uint32_t count)
{
    QByteArray header("INDX");
    appendU32(header, indxHeaderLength);
    appendU32(header, 0);
    appendU32(header, type == 2 ? 0 : 1);
    appendU32(header, type == 2 ? 2 : 0);
    appendU32(header, idxtOffset);
    appendU32(header, count);
    return header;
}

// The IDXT block: the offsets (from the record start) of the items before it.
void appendIdxt(QByteArray &record, const QList<uint16_t> &offsets)
{
    record += "IDXT";
    for (const uint16_t offset : offsets)
        appendU16(record, offset);
    padToFour(record);
}

struct DataRecord {
    QByteArray entries;
    QList<uint16_t> offsets; // from the start of the record
    QByteArray lastName;
};

QByteArray dataRecordBytes(const DataRecord &data)
{
    QByteArray body = data.entries;
    padToFour(body);
    QByteArray record = indxHeader(0, uint32_t(indxHeaderLength + body.size()), uint32_t(data.offsets.size()));
    appendU32(record, 0xFFFFFFFF);
    appendU32(record, 0xFFFFFFFF);
    record.append(indxHeaderLength - record.size(), '\0');
    record += body;
    appendIdxt(record, data.offsets);
    return record;
}

QByteArray metaRecordBytes(const QList<DataRecord> &data, qsizetype entryCount, qsizetype labelRecords, bool nested)
{
    QByteArray tagx("TAGX");
    const qsizetype tagCount = nested ? std::size(nestedTags) : std::size(flatTags);
    appendU32(tagx, uint32_t(12 + 4 * (tagCount + 1)));
    appendU32(tagx, 1); // control bytes per entry
    for (qsizetype i = 0; i < tagCount; ++i) {
        const Tag tag = nested ? nestedTags[i] : flatTags[i];
        tagx += char(tag.number);
        tagx += char(1);
        tagx += char(tag.mask);
        tagx += char(0);
    }
    tagx += QByteArray("\0\0\0\1", 4);

    QByteArray geometry;
    QList<uint16_t> offsets;
    const qsizetype geometryStart = indxHeaderLength + tagx.size();
    for (const DataRecord &record : data) {
        offsets.append(uint16_t(geometryStart + geometry.size()));
        appendU8(geometry, uint32_t(record.lastName.size()));
        geometry += record.lastName;
        appendU16(geometry, uint32_t(record.offsets.size()));
    }
    padToFour(geometry);

    QByteArray record = indxHeader(2, uint32_t(geometryStart + geometry.size()), uint32_t(data.size()));
    appendU32(record, 65001);
    appendU32(record, 0xFFFFFFFF);
    appendU32(record, uint32_t(entryCount));
    record.append(12, '\0'); // ORDT and LIGT: none
    appendU32(record, uint32_t(labelRecords));
    record.append(180 - record.size(), '\0');
    appendU32(record, indxHeaderLength); // where the TAGX starts
    record.append(indxHeaderLength - record.size(), '\0');
    record += tagx;
    record += geometry;
    appendIdxt(record, offsets);
    return record;
}

struct LabelRecords {
    QList<QByteArray> records;
    QList<uint32_t> offsets; // per entry: the record's number in the high 16 bits, the offset in it below
};

LabelRecords labelRecords(const QList<MobiIndexEntry> &entries, qsizetype maxCharacters)
{
    LabelRecords labels{{QByteArray()}, {}};
    labels.offsets.reserve(entries.size());
    for (const MobiIndexEntry &entry : entries) {
        qsizetype length = std::min(entry.label.size(), maxCharacters);
        if (length < entry.label.size() && length > 0 && entry.label[length - 1].isHighSurrogate())
            --length;
        const QByteArray text = QStringView(entry.label).left(length).toUtf8();
        const QByteArray item = forwardVwi(uint32_t(text.size())) + text;
        QList<QByteArray> &records = labels.records;
        if (records.last().size() + item.size() > labelRecordLimit)
            records.append(QByteArray());
        labels.offsets.append(uint32_t((records.size() - 1) << 16 | records.last().size()));
        records.last() += item;
    }
    for (QByteArray &record : labels.records)
        padToFour(record);
    return labels;
}

// The labels in no more records than readers take. When a book's titles need more, every
// label is cut shorter until they fit; the inline table of contents keeps them whole.
LabelRecords fittingLabelRecords(const QList<MobiIndexEntry> &entries)
{
    qsizetype longest = 1;
    for (const MobiIndexEntry &entry : entries)
        longest = std::max(longest, entry.label.size());
    for (qsizetype limit = std::min<qsizetype>(longest, labelMaxCharacters);; limit = limit * 3 / 4) {
        LabelRecords labels = labelRecords(entries, limit);
        if (labels.records.size() <= labelRecordsLimit || limit <= 1)
            return labels;
    }
}

} // namespace

QList<MobiIndexEntry> mobiIndexEntries(const Book &volumes, const QList<uint32_t> &chapterOffsets, uint32_t contentEnd)
{
    const auto chapterEnd = [&](qsizetype number) {
        return number + 1 < chapterOffsets.size() ? chapterOffsets[number + 1] : contentEnd;
    };
    QList<MobiIndexEntry> entries;
    if (!bookHasVolumes(volumes)) {
        qsizetype number = 0;
        for (const Volume &volume : volumes) {
            for (const Chapter &chapter : volume.list) {
                entries.append({chapterOffsets[number], chapterEnd(number) - chapterOffsets[number], chapter.item});
                ++number;
            }
        }
        return entries;
    }

    int volumeCount = 0;
    for (const Volume &volume : volumes)
        volumeCount += volume.list.isEmpty() ? 0 : 1;
    QList<MobiIndexEntry> chapters;
    qsizetype number = 0;
    for (const Volume &volume : volumes) {
        if (volume.list.isEmpty())
            continue;
        const int volumeIndex = int(entries.size());
        MobiIndexEntry entry{chapterOffsets[number], 0, volume.juanName};
        entry.firstChild = volumeCount + int(number);
        for (const Chapter &chapter : volume.list) {
            MobiIndexEntry child{chapterOffsets[number], chapterEnd(number) - chapterOffsets[number], chapter.item, 1};
            child.parent = volumeIndex;
            chapters.append(child);
            ++number;
        }
        entry.lastChild = volumeCount + int(number) - 1;
        entry.length = chapterEnd(number - 1) - entry.offset;
        entries.append(entry);
    }
    return entries + chapters;
}

QList<QByteArray> mobiIndexRecords(const QList<MobiIndexEntry> &entries)
{
    const LabelRecords labels = fittingLabelRecords(entries);
    const QList<uint32_t> &labelOffsets = labels.offsets;

    const bool nested = isNested(entries);
    int nameWidth = 2;
    while ((qsizetype(1) << (4 * nameWidth)) < entries.size())
        ++nameWidth;
    QList<DataRecord> data{DataRecord()};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const MobiIndexEntry &entry = entries[i];
        const QByteArray name = QByteArray::number(i, 16).toUpper().rightJustified(nameWidth, '0');
        uint32_t control = 0x0F;
        QByteArray values = forwardVwi(entry.offset) + forwardVwi(entry.length) + forwardVwi(labelOffsets[i])
            + forwardVwi(uint32_t(entry.depth));
        if (entry.parent >= 0) {
            control |= 0x10;
            values += forwardVwi(uint32_t(entry.parent));
        }
        if (entry.firstChild >= 0) {
            control |= 0x60;
            values += forwardVwi(uint32_t(entry.firstChild)) + forwardVwi(uint32_t(entry.lastChild));
        }
        QByteArray item;
        appendU8(item, uint32_t(name.size()));
        item += name;
        appendU8(item, control);
        item += values;

        const auto sizeWith = [&](const DataRecord &record) {
            return indxHeaderLength + record.entries.size() + item.size() + 3 + 4 + 2 * (record.offsets.size() + 1) + 3;
        };
        if (!data.last().offsets.isEmpty() && sizeWith(data.last()) > indexRecordLimit)
            data.append(DataRecord());
        DataRecord &record = data.last();
        record.offsets.append(uint16_t(indxHeaderLength + record.entries.size()));
        record.entries += item;
        record.lastName = name;
    }

    QList<QByteArray> records{metaRecordBytes(data, entries.size(), labels.records.size(), nested)};
    for (const DataRecord &record : data)
        records.append(dataRecordBytes(record));
    return records + labels.records;
}

MobiTrailingIndex::MobiTrailingIndex(const QList<MobiIndexEntry> &entries, uint32_t recordSize)
    : m_recordSize(recordSize)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const MobiIndexEntry &entry = entries[i];
        if (m_byDepth.size() <= entry.depth)
            m_byDepth.resize(entry.depth + 1);
        m_byDepth[entry.depth].append({entry.offset, entry.offset + entry.length, int(i)});
    }
}

QByteArray MobiTrailingIndex::forRecord(int record) const
{
    // The last record is measured as a full one too, as readers step in fixed strides.
    const uint32_t start = uint32_t(record) * m_recordSize;
    const uint32_t end = start + m_recordSize;
    int starts = 0;
    int ends = 0;
    int completes = 0;
    int smallest = -1;
    int onlyStartOrEnd = -1;
    int spanning = -1;
    for (qsizetype depth = 0; depth < m_byDepth.size(); ++depth) {
        const QList<Span> &spans = m_byDepth[depth];
        auto it = std::upper_bound(spans.begin(), spans.end(), start,
                                   [](uint32_t at, const Span &span) { return at < span.end; });
        for (; it != spans.end() && it->start < end; ++it) {
            const bool startsHere = it->start >= start;
            const bool endsHere = it->end <= end;
            if (!startsHere && !endsHere) {
                if (depth == m_byDepth.size() - 1)
                    spanning = it->index;
                continue;
            }
            if (startsHere && endsHere)
                ++completes;
            else if (startsHere)
                ++starts;
            else
                ++ends;
            onlyStartOrEnd = it->index;
            smallest = smallest < 0 ? it->index : std::min(smallest, it->index);
        }
    }

    QByteArray sequence;
    if (spanning >= 0) {
        sequence = forwardVwi(uint32_t(spanning) << 3 | 0b011) + forwardVwi(0) + forwardVwi(0);
    } else if (completes == 0 && starts + ends == 1) {
        sequence = forwardVwi(uint32_t(onlyStartOrEnd) << 3 | 0b010) + forwardVwi(0);
    } else if (smallest >= 0) {
        sequence = forwardVwi(uint32_t(smallest) << 3 | 0b110) + forwardVwi(0);
        appendU8(sequence, uint32_t(std::min(starts + ends + completes, 255)));
    }
    return sequence;
}
