#pragma once

// The text of a KF8 book: flow 0 holds one XHTML part per chapter, each stored as its skeleton
// (the page with an empty body) followed by its body cut into fragments; flow 1 holds the style
// sheet made from the chosen typography. Positions in the book are "assembled" offsets: those
// of the parts with their fragments put back into the skeletons.

#include "core/BookModel.h"
#include "core/Vars.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstdint>

struct Kf8Skeleton {
    uint32_t start = 0; // in the raw text
    uint32_t length = 0;
    int fragmentCount = 0;
};

struct Kf8Fragment {
    uint32_t insertPosition = 0; // assembled offset where the fragment goes into its skeleton
    uint32_t areaOffset = 0;     // from the end of its part's skeleton, in the raw text
    uint32_t length = 0;
    int part = 0;
};

// A place in the book as KF8 links name it: the fragment holding it and the distance from
// that fragment's insert position.
struct Kf8Position {
    int fragment = 0;
    uint32_t offset = 0;
};

struct Kf8Text {
    QByteArray text;                 // flow 0, then the style sheet
    QList<uint32_t> flowEnds;        // where each flow ends in text
    QList<Kf8Skeleton> skeletons;    // one per chapter
    QList<Kf8Fragment> fragments;    // in text order
    QStringList selectors;           // per part: the element its fragments go into
    QList<uint32_t> chapterStarts;   // assembled offset of each chapter's page content
    QList<uint32_t> chapterHeadings; // assembled offset of each chapter's own heading
};

// fontResource is the kindle:embed number of the embedded font, 0 for none.
Kf8Text makeKf8Text(const TBookPram &book, const TextLines &lines, const Book &volumes, int fontResource);

// The fragment and offset of an assembled offset inside flow 0.
Kf8Position kf8Position(const QList<Kf8Fragment> &fragments, uint32_t assembledOffset);

// value in base 32 (digits 0-9, A-V), zero-padded to width digits.
QByteArray base32(uint32_t value, int width);

// The style sheet: the typography of the preview for headings and paragraphs, and the
// embedded font when fontResource names one.
QByteArray kf8StyleSheet(const TBookPram &book, int fontResource);
