#pragma once

// The book options beyond typography: the EPUB version, vertical writing and the embedded
// font, as the book's style sheet and the preview's page both apply them.

#include "core/Vars.h"

#include <QString>

// The version the EPUB is written in: 3 when chosen, and always for vertical writing, which
// EPUB 2 cannot express.
int bookEpubVersion(const TBookPram &book);

// The language tag the book declares: its language, "zh" when none was settled.
QString bookLanguage(const TBookPram &book);
// One of the book's own labels in its script: traditional for a book in traditional
// characters, else simplified.
QString bookLabel(const TBookPram &book, const QString &simplified, const QString &traditional);

// The class of a run of digits that stands upright in vertical lines.
extern const QString uprightClass;

// The family name the pages give the embedded font.
extern const QString embeddedFontFamily;

// Style rules, CR LF separated, each group ending with a line break; empty when the option is off.
// Vertical lines set right to left on the root element; paragraph and heading spacing then lies
// left and right of each column, and a heading's space below it lies to its left. Engines of the
// EPUB 3.0 era read the -epub- forms, Kindles the -webkit- ones.
QString verticalWritingCss(const TBookPram &book);
// The @font-face rule of fontUrl under family, and the body set in it.
QString fontFaceCss(const QString &family, const QString &fontUrl);
