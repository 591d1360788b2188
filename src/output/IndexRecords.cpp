/*
 * Lays out MOBI index records. Entries are packed into INDX data records kept under a size limit,
 * and a meta record describes the tag layout (TAGX) and names the last entry of each data record.
 * Label strings are packed into CNCX records and addressed by a 32-bit record/offset pair.
 * indexRecords returns the meta record first and then the data records; fittingLabelRecords
 * shortens labels until the CNCX records fit within labelRecordsLimit.
 */
#include "output/IndexRecords.h"

#include "output/MobiBytes.h"

#include <algorithm>

namespace {

// Every INDX record's fixed header is filled out to this length, and the IDXT and TAGX offsets
// count from the record's start.
constexpr int indxHeaderLength = 192;
// Index records carry 16-bit offsets; data records stop short of 64 KiB with some room to spare.
constexpr qsizetype indexRecordLimit = 0x10000 - 1024;
constexpr qsizetype labelRecordLimit = 0x10000 - 8;
// libmobi refuses an index of more label records than this ("Corrupted data").
constexpr qsizetype labelRecordsLimit = 0xF;
constexpr int labelMaxCharacters = 500;

// type 2 builds the meta record and 0 a data record; the two differ only in the third and fourth
// words after the length.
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
    // The offsets are 16-bit, so every item must start within the first 64 KiB of its record.
    // Padding keeps the record a multiple of four bytes.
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

// The body is padded before the IDXT offset is taken, so that offset points just past the padding;
// the rest of the 192-byte header is zero.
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

QByteArray metaRecordBytes(const QList<IndexTag> &tags, const QList<DataRecord> &data, qsizetype entryCount,
                           qsizetype labelRecords)
{
    QByteArray tagx("TAGX");
    // The TAGX length is its own 12 bytes plus 4 per tag plus 4 for the closing "\0\0\0\1" entry;
    // 2 tags give 24.
    appendU32(tagx, uint32_t(12 + 4 * (tags.size() + 1)));
    appendU32(tagx, 1); // control bytes per entry
    for (const IndexTag &tag : tags) {
        tagx += char(tag.number);
        tagx += char(tag.valuesPerEntry);
        tagx += char(tag.mask);
        tagx += char(0);
    }
    tagx += QByteArray("\0\0\0\1", 4);

    QByteArray geometry;
    QList<uint16_t> offsets;
    const qsizetype geometryStart = indxHeaderLength + tagx.size();
    // Each data record gets one geometry item: the length-prefixed name of its last entry and its
    // entry count, located by an IDXT offset.
    for (const DataRecord &record : data) {
        offsets.append(uint16_t(geometryStart + geometry.size()));
        appendU8(geometry, uint32_t(record.lastName.size()));
        geometry += record.lastName;
        appendU16(geometry, uint32_t(record.offsets.size()));
    }
    padToFour(geometry);

    QByteArray record = indxHeader(2, uint32_t(geometryStart + geometry.size()), uint32_t(data.size()));
    // 65001 is the UTF-8 code page, followed by the total entry count and then, after 12 zero
    // bytes, the number of CNCX records.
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

LabelRecords labelRecords(const QStringList &labels, qsizetype maxCharacters)
{
    // The list starts with one empty record, so the first label sits at record 0, offset 0.
    LabelRecords result{{QByteArray()}, {}};
    result.offsets.reserve(labels.size());
    for (const QString &label : labels) {
        qsizetype length = std::min(label.size(), maxCharacters);
        // Labels are cut to maxCharacters UTF-16 units, and one unit fewer when the cut would
        // split a surrogate pair. With a limit of 500 and a high surrogate at unit 499, 499 units
        // are kept.
        if (length < label.size() && length > 0 && label[length - 1].isHighSurrogate())
            --length;
        const QByteArray text = QStringView(label).left(length).toUtf8();
        const QByteArray item = forwardVwi(uint32_t(text.size())) + text;
        QList<QByteArray> &records = result.records;
        // A label never spans two records: one that would pass the limit starts a new record.
        if (records.last().size() + item.size() > labelRecordLimit)
            records.append(QByteArray());
        // For example, a label at byte 40 of the second record gets (1 << 16) | 40 = 65576.
        result.offsets.append(uint32_t((records.size() - 1) << 16 | records.last().size()));
        records.last() += item;
    }
    for (QByteArray &record : result.records)
        padToFour(record);
    return result;
}

} // namespace

QList<QByteArray> indexRecords(const QList<IndexTag> &tags, const QList<IndexEntry> &entries,
                               qsizetype labelRecordCount)
{
    // The list starts with one data record, so an empty entry list still yields a meta record and
    // one empty data record.
    QList<DataRecord> data{DataRecord()};
    for (const IndexEntry &entry : entries) {
        QByteArray item;
        appendU8(item, uint32_t(entry.name.size()));
        item += entry.name;
        appendU8(item, entry.control);
        item += entry.values;

        const auto sizeWith = [&](const DataRecord &record) {
            // The record's size if item joined it: header, entries, item, up to 3 bytes of
            // padding, "IDXT", 2 bytes per offset including the new one, and up to 3 more bytes of
            // padding.
            return indxHeaderLength + record.entries.size() + item.size() + 3 + 4 + 2 * (record.offsets.size() + 1) + 3;
        };
        // A record with no entries always takes the item, so an oversized item still lands
        // somewhere instead of opening empty records.
        if (!data.last().offsets.isEmpty() && sizeWith(data.last()) > indexRecordLimit)
            data.append(DataRecord());
        DataRecord &record = data.last();
        record.offsets.append(uint16_t(indxHeaderLength + record.entries.size()));
        record.entries += item;
        record.lastName = entry.name;
    }

    QList<QByteArray> records{metaRecordBytes(tags, data, entries.size(), labelRecordCount)};
    for (const DataRecord &record : data)
        records.append(dataRecordBytes(record));
    return records;
}

LabelRecords fittingLabelRecords(const QStringList &labels)
{
    // longest starts at 1, so an empty list, or one of empty labels, is done on the first try with
    // a limit of 1.
    qsizetype longest = 1;
    for (const QString &label : labels)
        longest = std::max(longest, label.size());
    // Each try keeps three quarters of the limit in integer steps: 500, 375, 281, 210 and so on.
    // The loop stops once there are at most 15 records, or at a limit of 1, which is returned even
    // if still too many.
    for (qsizetype limit = std::min<qsizetype>(longest, labelMaxCharacters);; limit = limit * 3 / 4) {
        LabelRecords result = labelRecords(labels, limit);
        if (result.records.size() <= labelRecordsLimit || limit <= 1)
            return result;
    }
}
