#pragma once

// The NCX index of a MOBI book (INDX meta record, INDX data records, CNCX label records)
// and the trailing index sequence each text record carries, which tells the reader which
// index entries touch that record.

#include "core/BookModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

struct MobiIndexEntry {
    uint32_t offset = 0; // in the text stream
    uint32_t length = 0; // up to the next entry of the same or a lower depth
    QString label;
    int depth = 0; // 0 volume (or chapter of a one-level book), 1 chapter
    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    // KF8 only: the target as the fragment holding it and the offset in that fragment.
    int fragment = -1;
    uint32_t fragmentOffset = 0;
};

// One entry per volume holding chapters and per chapter, in index order: every depth-0
// entry, then every depth-1 entry, each group by offset. With only one volume holding
// chapters the index is flat: its chapters at depth 0. chapterOffsets are in book order;
// contentEnd closes the last entry.
QList<MobiIndexEntry> mobiIndexEntries(const Book &volumes, const QList<uint32_t> &chapterOffsets, uint32_t contentEnd);

// The index records in file order: the meta record, the data records, the label records.
// Entries with fragments give a KF8 index: every tag of the nested form and the fragment.
QList<QByteArray> mobiIndexRecords(const QList<MobiIndexEntry> &entries);

// Trailing index sequences for text records of recordSize bytes.
class MobiTrailingIndex {
public:
    MobiTrailingIndex(const QList<MobiIndexEntry> &entries, uint32_t recordSize);
    // The sequence for text record `record` (0-based), without its size byte(s).
    QByteArray forRecord(int record) const;

private:
    struct Span {
        uint32_t start;
        uint32_t end;
        int index;
    };
    QList<QList<Span>> m_byDepth; // each depth's entries by offset; within a depth they do not overlap
    uint32_t m_recordSize;
};
