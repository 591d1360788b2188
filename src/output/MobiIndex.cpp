/*
 * Builds the NCX navigation index of a MOBI book from chapter offsets. mobiIndexEntries turns
 * volumes and chapters into entries, and mobiIndexRecords encodes them as tagged INDX entries plus
 * label records. MobiTrailingIndex reports, for each fixed-size text record, which entries touch
 * it. An entry's position in the list is its index number, used both for parent and child links
 * and in the trailing sequences, so the same list must reach all three.
 */
#include "output/MobiIndex.h"

#include "output/IndexRecords.h"
#include "output/MobiBytes.h"
#include "output/VolumeHeadings.h"

#include <algorithm>

namespace {

// Each tag takes one value and owns a bit of the entry's control byte. The four flat tags carry
// offset, length, label offset and depth, in the order their values are appended below; the nested
// form adds parent, first child and last child.
constexpr IndexTag flatTags[] = {{1, 1, 0x01}, {2, 1, 0x02}, {3, 1, 0x04}, {4, 1, 0x08}};
constexpr IndexTag nestedTags[] = {{1, 1, 0x01},  {2, 1, 0x02},  {3, 1, 0x04}, {4, 1, 0x08},
                                   {21, 1, 0x10}, {22, 1, 0x20}, {23, 1, 0x40}};
// KF8 entries name their target as a fragment and an offset in it, after the other tags.
constexpr IndexTag positionTag = {6, 2, 0x80};

bool isNested(const QList<MobiIndexEntry> &entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const MobiIndexEntry &e) { return e.depth > 0; });
}

} // namespace

QList<MobiIndexEntry> mobiIndexEntries(const Book &volumes, const QList<uint32_t> &chapterOffsets, uint32_t contentEnd)
{
    const auto chapterEnd = [&](qsizetype number) {
        // An entry runs to the next chapter's offset; the last chapter runs to contentEnd.
        return number + 1 < chapterOffsets.size() ? chapterOffsets[number + 1] : contentEnd;
    };
    QList<MobiIndexEntry> entries;
    // When bookHasVolumes is false, every chapter becomes a depth-0 entry with no parent or
    // children.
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
        // Only volumes are appended to entries in this loop, so its size is this volume's final
        // index.
        const int volumeIndex = int(entries.size());
        MobiIndexEntry entry{chapterOffsets[number], 0, volume.juanName};
        // Chapters follow all volumes in the result, so chapter number n sits at volumeCount + n.
        // Example: volumes of 3 and 2 chapters give children 2–4 and 5–6.
        entry.firstChild = volumeCount + int(number);
        for (const Chapter &chapter : volume.list) {
            MobiIndexEntry child{chapterOffsets[number], chapterEnd(number) - chapterOffsets[number], chapter.item, 1};
            child.parent = volumeIndex;
            chapters.append(child);
            ++number;
        }
        entry.lastChild = volumeCount + int(number) - 1;
        // A volume spans from its first chapter's start to its last chapter's end.
        entry.length = chapterEnd(number - 1) - entry.offset;
        entries.append(entry);
    }
    return entries + chapters;
}

QList<QByteArray> mobiIndexRecords(const QList<MobiIndexEntry> &entries)
{
    QStringList labels;
    labels.reserve(entries.size());
    for (const MobiIndexEntry &entry : entries)
        labels.append(entry.label);
    const LabelRecords labelRecords = fittingLabelRecords(labels);

    // Only the first entry decides whether fragment positions are written, and then every entry
    // carries them.
    const bool positions = !entries.isEmpty() && entries.first().fragment >= 0;
    // KF8 entries use the nested tag set even when the index is flat.
    QList<IndexTag> tags = isNested(entries) || positions
        ? QList<IndexTag>(std::begin(nestedTags), std::end(nestedTags))
        : QList<IndexTag>(std::begin(flatTags), std::end(flatTags));
    if (positions)
        tags.append(positionTag);

    int nameWidth = 2;
    // Entry names are hex numbers of at least two digits, widened until every index fits: 256
    // entries still use 00–FF, while 300 need three digits.
    while ((qsizetype(1) << (4 * nameWidth)) < entries.size())
        ++nameWidth;
    QList<IndexEntry> items;
    items.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const MobiIndexEntry &entry = entries[i];
        // Control 0x0F marks the four base tags, whose values follow tag order;
        // labelRecords.offsets[i] is the label's position in the label records.
        IndexEntry item{QByteArray::number(i, 16).toUpper().rightJustified(nameWidth, '0'), 0x0F,
                        forwardVwi(entry.offset) + forwardVwi(entry.length) + forwardVwi(labelRecords.offsets[i])
                            + forwardVwi(uint32_t(entry.depth))};
        if (entry.parent >= 0) {
            item.control |= 0x10;
            item.values += forwardVwi(uint32_t(entry.parent));
        }
        if (entry.firstChild >= 0) {
            // 0x60 sets both the first-child and last-child bits, which always come as a pair.
            item.control |= 0x60;
            item.values += forwardVwi(uint32_t(entry.firstChild)) + forwardVwi(uint32_t(entry.lastChild));
        }
        if (positions) {
            item.control |= positionTag.mask;
            item.values += forwardVwi(uint32_t(entry.fragment)) + forwardVwi(entry.fragmentOffset);
        }
        items.append(item);
    }
    // indexRecords receives the label record count, and the label records follow the index
    // records.
    return indexRecords(tags, items, labelRecords.records.size()) + labelRecords.records;
}

MobiTrailingIndex::MobiTrailingIndex(const QList<MobiIndexEntry> &entries, uint32_t recordSize)
    : m_recordSize(recordSize)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const MobiIndexEntry &entry = entries[i];
        // Spans are grouped by depth in list order, which mobiIndexEntries gives by offset; index
        // keeps the entry's position for the output.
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
            // Each span reaching into [start, end) counts as one that starts and ends here, only
            // starts, only ends, or covers the whole record.
            const bool startsHere = it->start >= start;
            const bool endsHere = it->end <= end;
            if (!startsHere && !endsHere) {
                // Only a deepest-level span covering the record counts, and it overrides every
                // other case when the sequence is built.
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
        // The count is a single byte, capped at 255.
        appendU8(sequence, uint32_t(std::min(starts + ends + completes, 255)));
    }
    // A record touched by no entry gets an empty sequence.
    return sequence;
}
