#pragma once

// The records a MOBI 6 book and a KF8 book build alike: PalmDOC-compressed text records with
// their trailing entries, the EXTH block, record 0, FLIS, and the Palm database file that holds
// the records.

#include "core/StatusView.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <stop_token>

inline constexpr uint32_t textRecordSize = 4096;
// Record numbers and the text record count are 16-bit in the container.
inline constexpr qsizetype maxRecords = 0xFFFF;

// The text cut into records of textRecordSize bytes, each compressed and followed by the
// multibyte entry and the trailing entry trailing(record) gives (its size is added here).
// A requested stop ends the work early with records missing; the caller looks at the stop.
QList<QByteArray> compressedTextRecords(const QByteArray &text, const std::function<QByteArray(int)> &trailing,
                                        StatusView &view, const std::stop_token &stop = {});

// EXTH records in the order added.
class ExthRecords {
public:
    void add(uint32_t type, const QByteArray &data);
    void add(uint32_t type, uint32_t value);
    // The EXTH block, padded to a multiple of four.
    QByteArray block() const;

private:
    QByteArray m_records;
    uint32_t m_count = 0;
};

// A title or author as the book's metadata holds it: composed (NFC), without control
// characters, which readers show as boxes or take for the end of the text, in UTF-8.
QByteArray metadataText(const QString &text);

// The records of both kinds of book carry: author, date, contributor, identifier, start,
// cover and thumbnail, creator, document type, title and language.
void addBookExth(ExthRecords &exth, const QString &author, const QByteArray &title, uint32_t startOffset);

// The fields of record 0 that differ between books; every record number is absolute.
struct RecordZero {
    int version = 6; // 6: MOBI 6 header (232 bytes); 8: KF8 header (264 bytes)
    uint32_t textLength = 0;
    uint32_t textRecords = 0;
    uint32_t firstNonText = 0;
    uint32_t firstResource = 0;
    uint32_t exthFlags = 0x50;
    // MOBI 6: first content record << 16 | last content record; KF8: the FDST record.
    uint32_t contentRecords = 0;
    uint32_t flowCount = 1;
    uint32_t fcis = 0;
    uint32_t flis = 0;
    uint32_t extraFlags = 0b11; // trailing entries: multibyte overlap, index sequence
    uint32_t ncx = 0xFFFFFFFF;
    // KF8 only.
    uint32_t fragmentIndex = 0xFFFFFFFF;
    uint32_t skeletonIndex = 0xFFFFFFFF;
    uint32_t guideIndex = 0xFFFFFFFF;
};

// Record 0: PalmDOC header, MOBI header, EXTH and the title.
QByteArray recordZero(const RecordZero &fields, const QByteArray &exth, const QByteArray &title);

QByteArray flisRecord();

// Writes the Palm database of the records to path by way of a temporary file in the same folder,
// so a failure leaves no partial file and any earlier one untouched. Answers an empty text on
// success, otherwise failureText ("…%1：%2", path and reason).
QString writePalmDatabase(const QString &path, const QString &title, const QList<QByteArray> &records,
                          const QString &failureText);
