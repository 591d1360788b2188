/*
 * Builds the KF8 index tables from a Kf8Text: a skeleton entry per part, fragment entries whose
 * selectors are stored as labels, one guide entry, and contents entries moved onto fragment
 * positions. kf8TrailingEntries gathers the contents entries that overlap each text record and
 * hands them to TrailingRecord, which walks them as strands and layers and writes that record's
 * sequence. All tables go through indexRecords and fittingLabelRecords, so each is its meta
 * record, its data records and then any CNCX records.
 */
#include "output/Kf8Index.h"

#include "output/IndexRecords.h"
#include "output/MobiBytes.h"

#include <algorithm>
#include <functional>

namespace {

// Ten zero-padded decimal digits make name order match numeric order: 42 becomes "0000000042".
QByteArray decimalName(uint32_t value) { return QByteArray::number(value).rightJustified(10, '0'); }

// The strands of one text record's trailing entry, as the reader walks the contents.
class TrailingRecord {
public:
    // index is a position in the contents entries and parent the parent's index (negative for
    // none). spans means the entry starts before the text record and ends after it.
    struct Touch {
        int index;
        int depth;
        int parent;
        bool spans;
    };

    explicit TrailingRecord(QList<Touch> touching)
        : m_remaining(std::move(touching))
    {
    }

    // Sequences of (value, flags, data) per layer; false when a later strand would need a
    // negative value under type 8.
    bool encode(int type, QByteArray &out)
    {
        // Each pass of the loop takes the earliest remaining touch, extends it into a strand,
        // splits the strand into layers by depth and writes one sequence per layer. lastIndex is
        // the last entry written, which later strands measure from.
        bool first = true;
        int lastIndex = -1;
        bool firstStrand = true;
        while (!m_remaining.isEmpty()) {
            QList<Touch> strand{m_remaining.takeFirst()};
            extend(strand, strand.first());
            bool firstLayerOfStrand = true;
            QList<QList<Touch>> layers = layersOf(strand);
            for (qsizetype l = 0; l < layers.size(); ++l) {
                const QList<Touch> &layer = layers[l];
                // Within a strand, a layer's value is its first entry's index counted from its
                // parent's index, or from 0 at the top level.
                int value = layer.first().index - std::max(layer.first().parent, 0);
                int flags = 0;
                if (firstLayerOfStrand && !firstStrand) {
                    // A later strand's first layer measures back from the last written index
                    // instead: lastIndex 7 and a layer at 5 give 2. Type 8 marks that backward
                    // step with flag 0b1000 and refuses a forward one, while type 5 takes the
                    // distance either way.
                    value = lastIndex - layer.first().index;
                    if (value < 0) {
                        if (type == 8)
                            return false;
                        value = -value;
                    } else if (type == 8) {
                        flags |= 0b1000;
                    }
                }
                if (first)
                    flags |= 0b0010;
                if (layer.size() > 1)
                    flags |= 0b0100;
                // Of consecutive spanning layers only the last one says so.
                const bool nextSpans = l + 1 < layers.size() && layers[l + 1].last().spans;
                if (layer.last().spans && !nextSpans)
                    flags |= 0b0001;
                // The first sequence shifts its value by 3 bits and later ones by 4, leaving room
                // for the flags; value 2 with flags 0b0010 gives 18. The type, the layer size
                // capped at 255, and a zero for spanning follow in flag order.
                out += forwardVwi(uint32_t(value) << (first ? 3 : 4) | uint32_t(flags));
                if (flags & 0b0010)
                    out += forwardVwi(uint32_t(type));
                if (flags & 0b0100)
                    appendU8(out, uint32_t(std::min<qsizetype>(layer.size(), 255)));
                if (flags & 0b0001)
                    out += forwardVwi(0);
                lastIndex = layer.last().index;
                first = false;
                firstLayerOfStrand = false;
            }
            firstStrand = false;
        }
        return true;
    }

private:
    // Gives the position of the first match, or -1, without removing anything; callers remove it
    // themselves.
    qsizetype take(const std::function<bool(const Touch &)> &match)
    {
        const auto it = std::find_if(m_remaining.begin(), m_remaining.end(), match);
        return it == m_remaining.end() ? -1 : it - m_remaining.begin();
    }

    void extend(QList<Touch> &strand, Touch from)
    {
        // Descending comes first: a remaining child of from joins the strand, and the walk
        // continues from that child.
        if (const qsizetype child = take([&](const Touch &t) { return t.parent == from.index; }); child >= 0) {
            const Touch next = m_remaining.takeAt(child);
            strand.append(next);
            extend(strand, next);
            return;
        }
        int last = from.index;
        // Otherwise, siblings with consecutive indexes (same depth and parent, index last + 1) are
        // taken in list order. The walk descends as soon as one of them has a remaining child, and
        // touches that do not fit wait for a later strand.
        for (qsizetype i = 0; i < m_remaining.size();) {
            const Touch t = m_remaining[i];
            if (t.depth != from.depth || t.parent != from.parent || t.index != last + 1) {
                ++i;
                continue;
            }
            m_remaining.removeAt(i);
            strand.append(t);
            last = t.index;
            if (take([&](const Touch &c) { return c.parent == t.index; }) >= 0) {
                extend(strand, t);
                return;
            }
        }
    }

    // Depths are kept in order of first appearance, and each layer keeps the strand's order.
    static QList<QList<Touch>> layersOf(const QList<Touch> &strand)
    {
        QList<int> depths;
        QList<QList<Touch>> layers;
        for (const Touch &t : strand) {
            qsizetype at = depths.indexOf(t.depth);
            if (at < 0) {
                depths.append(t.depth);
                layers.append(QList<Touch>());
                at = layers.size() - 1;
            }
            layers[at].append(t);
        }
        return layers;
    }

    QList<Touch> m_remaining;
};

} // namespace

QList<QByteArray> kf8SkeletonIndex(const Kf8Text &text)
{
    QList<IndexEntry> entries;
    entries.reserve(text.skeletons.size());
    for (qsizetype i = 0; i < text.skeletons.size(); ++i) {
        const Kf8Skeleton &s = text.skeletons[i];
        // Readers take the first of each pair; the pairs are what they expect.
        const QByteArray count = forwardVwi(uint32_t(s.fragmentCount));
        const QByteArray place = forwardVwi(s.start) + forwardVwi(s.length);
        // Control 0x0A under masks 0x03 and 0x0C asks for two value groups of each tag, which is
        // why count and place are each written twice.
        entries.append({"SKEL" + decimalName(uint32_t(i)), 0x0A, count + count + place + place});
    }
    return indexRecords({{1, 1, 0x03}, {6, 2, 0x0C}}, entries, 0);
}

QList<QByteArray> kf8FragmentIndex(const Kf8Text &text)
{
    // Each part has one selector, from PartWriter::begin, so f.part indexes both selectors and
    // their label offsets.
    const LabelRecords selectors = fittingLabelRecords(text.selectors);
    QList<IndexEntry> entries;
    entries.reserve(text.fragments.size());
    for (qsizetype i = 0; i < text.fragments.size(); ++i) {
        const Kf8Fragment &f = text.fragments[i];
        // Entries are named by insert position. The tags hold the selector's label offset, the
        // part, the fragment's number, and the pair of area offset and length.
        entries.append({decimalName(f.insertPosition), 0x0F,
                        forwardVwi(selectors.offsets[f.part]) + forwardVwi(uint32_t(f.part)) + forwardVwi(uint32_t(i))
                            + forwardVwi(f.areaOffset) + forwardVwi(f.length)});
    }
    // The CNCX count tells readers how many label records follow the index records.
    return indexRecords({{2, 1, 0x01}, {3, 1, 0x02}, {4, 1, 0x04}, {6, 2, 0x08}}, entries, selectors.records.size())
        + selectors.records;
}

QList<QByteArray> kf8GuideIndex(Kf8Position start)
{
    const LabelRecords titles = fittingLabelRecords({QStringLiteral("Start")});
    const IndexEntry entry{"text", 0x03,
                           forwardVwi(titles.offsets.first()) + forwardVwi(uint32_t(start.fragment))
                               + forwardVwi(start.offset)};
    return indexRecords({{1, 1, 0x01}, {6, 2, 0x02}}, {entry}, titles.records.size()) + titles.records;
}

QList<MobiIndexEntry> kf8ContentsEntries(const Book &volumes, const Kf8Text &text)
{
    // The offsets here are in assembled text; flowEnds.first() is the end of flow 0.
    QList<MobiIndexEntry> entries = mobiIndexEntries(volumes, text.chapterStarts, text.flowEnds.first());
    qsizetype chapter = 0; // chapters come in book order, after any volumes
    for (MobiIndexEntry &entry : entries) {
        // A chapter that opens its volume begins below the volume's heading.
        if (entry.depth == 1 || entry.firstChild < 0) {
            // This relies on chapterHeadings holding one value per entry chosen here, in the same
            // order. The offset moves forward to the heading and the length shrinks by the same
            // amount, so the end stays put: offset 1000, heading 1120 and length 5000 become 1120
            // and 4880.
            const uint32_t heading = text.chapterHeadings[chapter++];
            entry.length -= heading - entry.offset;
            entry.offset = heading;
        }
        // Every entry, volumes included, then gets the fragment holding its offset and the offset
        // within it.
        const Kf8Position position = kf8Position(text.fragments, entry.offset);
        entry.fragment = position.fragment;
        entry.fragmentOffset = position.offset;
    }
    return entries;
}

QList<QByteArray> kf8TrailingEntries(const QList<MobiIndexEntry> &entries, uint32_t textLength, uint32_t recordSize)
{
    // Each depth's entries by offset; within a depth they do not overlap.
    QList<QList<int>> byDepth;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (byDepth.size() <= entries[i].depth)
            byDepth.resize(entries[i].depth + 1);
        byDepth[entries[i].depth].append(int(i));
    }
    const auto touching = [&](uint32_t start, uint32_t end) {
        QList<TrailingRecord::Touch> found;
        for (const QList<int> &depth : std::as_const(byDepth)) {
            // The binary search finds the first entry of this depth that ends after start, and the
            // loop takes entries while they start before end.
            auto it = std::upper_bound(depth.begin(), depth.end(), start,
                                       [&](uint32_t at, int i) { return at < entries[i].offset + entries[i].length; });
            for (; it != depth.end() && entries[*it].offset < end; ++it) {
                const MobiIndexEntry &e = entries[*it];
                found.append({*it, e.depth, e.parent, e.offset < start && e.offset + e.length > end});
            }
        }
        // Touches from all depths are merged by offset, with ties broken by entry index.
        std::stable_sort(
            found.begin(), found.end(), [&](const TrailingRecord::Touch &a, const TrailingRecord::Touch &b) {
                return std::pair(entries[a.index].offset, a.index) < std::pair(entries[b.index].offset, b.index);
            });
        return found;
    };
    const auto encodeAll = [&](int type, QList<QByteArray> &out) {
        out.clear();
        // A text of 10000 bytes with records of 4096 gives records starting at 0, 4096 and 8192,
        // the last ending at 10000.
        for (uint32_t start = 0; start < textLength; start += recordSize) {
            QByteArray sequence;
            if (!TrailingRecord(touching(start, std::min(start + recordSize, textLength))).encode(type, sequence))
                return false;
            out.append(sequence);
        }
        return true;
    };
    QList<QByteArray> records;
    // If any record fails under type 8, every record is redone under type 5, so the whole book
    // uses one type; encodeAll clears out on each run.
    if (!encodeAll(8, records))
        encodeAll(5, records);
    return records;
}
