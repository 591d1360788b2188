#pragma once

// The index tables of MOBI and KF8 books: an INDX meta record (TAGX, one geometry item per
// data record), INDX data records of named entries, and CNCX records holding the strings
// entries refer to by offset.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstdint>

struct IndexTag {
    uint8_t number;
    uint8_t valuesPerEntry;
    uint8_t mask;
};

struct IndexEntry {
    QByteArray name;   // entries are read in name order
    uint8_t control;   // which tags follow
    QByteArray values; // forward variable-width integers, in TAGX order
};

// The meta record, then the data records; labelRecordCount CNCX records follow them.
QList<QByteArray> indexRecords(const QList<IndexTag> &tags, const QList<IndexEntry> &entries,
                               qsizetype labelRecordCount);

struct LabelRecords {
    QList<QByteArray> records;
    QList<uint32_t> offsets; // per label: the record's number in the high 16 bits, the offset in it below
};

// The labels in no more records than readers take, each at most 500 characters. When they
// need more, every label is cut shorter until they fit.
LabelRecords fittingLabelRecords(const QStringList &labels);
