#pragma once

// A font cut down to the characters a book uses: a CJK font of 20 MB becomes a few hundred
// kilobytes that any book format can embed. HarfBuzz does the cutting; the layout features
// (vertical forms of punctuation among them) are kept for the characters that remain.

#include <QByteArray>
#include <QString>

#include <vector>

struct FontSubset {
    QByteArray font; // the subset font file; empty when failure says why
    QString failure; // names the file and the reason; empty on success
    QString warning; // characters of the book the font lacks, named; empty when it has them all
};

// The face faceIndex of fontFile (0 for a plain TrueType/OpenType file, the face of a .ttc
// collection) holding only the glyphs of codePoints (any order, repeats allowed) and those
// its layout rules reach from them. Safe to call on several threads at once. A face whose
// character map holds none of the Chinese characters among codePoints (a Latin font, or a
// broken map) is refused: embedding it would change nothing but the book's size; one that
// lacks some of them is embedded with a warning naming them.
FontSubset subsetFont(const QString &fontFile, unsigned faceIndex, const std::vector<char32_t> &codePoints);

// Why fontFile cannot be embedded with face faceIndex (unreadable, not a font, no such face);
// empty when it can. Reads the file's header only, so front ends can check a choice at once.
QString fontFileProblem(const QString &fontFile, unsigned faceIndex);

// The faces of a font file: 1 for a plain font, more for a collection, 0 when it is no font.
unsigned fontFaceCount(const QString &fontFile);

// The family name a face gives itself (its name table, English or first entry); empty when
// the file cannot be read.
QString fontFamilyName(const QString &fontFile, unsigned faceIndex);

// What a font file holds: "otf" for PostScript (CFF) outlines, "ttf" for TrueType ones.
QString fontFileSuffix(const QByteArray &font);
