#pragma once

// The indices of a KF8 book: the skeleton and fragment tables that rebuild the parts, the
// contents (NCX) with fragment positions, the guide's start entry, and the trailing entries
// that tell a reader which contents entries touch each text record.

#include "core/BookModel.h"
#include "output/Kf8Text.h"
#include "output/MobiIndex.h"

#include <QByteArray>
#include <QList>

QList<QByteArray> kf8SkeletonIndex(const Kf8Text &text);
// The index records followed by the CNCX records of the selectors.
QList<QByteArray> kf8FragmentIndex(const Kf8Text &text);
// A guide of one entry: the start of reading at start.
QList<QByteArray> kf8GuideIndex(Kf8Position start);

// The contents entries in index order, volumes pointing at their headings and chapters at
// theirs; the last entry of each depth ends with flow 0.
QList<MobiIndexEntry> kf8ContentsEntries(const Book &volumes, const Kf8Text &text);

// The trailing index entry of every text record of recordSize bytes over a text of
// textLength bytes.
QList<QByteArray> kf8TrailingEntries(const QList<MobiIndexEntry> &entries, uint32_t textLength, uint32_t recordSize);
