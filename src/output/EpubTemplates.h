#pragma once

// The text of every document of an EPUB 2 book. Lines are joined by CR LF; a builder's
// text carries no line break after its last line (the file writer adds it). Titles, the
// author, the book name and body text are inserted as XML text.

#include "core/BookModel.h"
#include "core/Vars.h"
#include "output/VolumeHeadings.h"
#include "text/TextLines.h"

#include <QString>
#include <QStringList>

extern const QString epubMimetype;
extern const QString epubContainerXml;
extern const QString epubPageStyles;

// "a" followed by length - 1 random letters and digits; "a" for a length of 1 or less.
QString MakeRandomId(int length);
// A fresh identifier in registry form: braces, upper-case hexadecimal digits.
QString MakeBookUuid();
// The identifier as content.opf and toc.ncx carry it: the GUID as a "urn:uuid:" URN.
QString bookIdentifier(const QString &uuid);

// The cover picture as the package and the cover page name it.
struct CoverItem {
    QString href = QStringLiteral("cover.png");
    QString mediaType = QStringLiteral("image/png");
};

// The cover page; language is the book's language tag.
QString MakeTitlePage(const TRunPram &run, const QString &language, const CoverItem &cover = {});
QString MakeStyleSheet(const TBookPram &book);

// The CSS declaration that aligns chapter headings as ItemAlign says (2 centred, 3 right);
// empty for the default, left.
QString headingAlignmentCss(int itemAlign);

// The fixed first part of content.opf, up to the style sheet items of the manifest. An
// empty author is left out.
QString MakeOpfHead(const TBookPram &book, const QString &identifier);
// The page file of the chapter at this place in book order, counted from 0: "Html_0.html", ...;
// an EPUB 3 book's pages end in ".xhtml".
QString chapterPageName(int number, int epubVersion);

// A font file stored in the book beside the pages.
struct EmbeddedFontFile {
    QString href;      // its entry name; empty when the book embeds no font
    QString mediaType; // as the package declares it
};
// The font's manifest item, with a leading line break; empty when there is no font.
QString fontManifestItem(const EmbeddedFontFile &font);

// The manifest items and spine entries of the chapter pages, in book order, each after a line break.
struct ChapterItems {
    QString manifest;
    QString spine;
};
ChapterItems chapterItems(const Book &volumes, int epubVersion);

// The whole content.opf: one manifest item and one spine entry per chapter, in book order.
QString makeContentOpf(const TBookPram &book, const Book &volumes, const QString &identifier,
                       const EmbeddedFontFile &font = {}, const CoverItem &cover = {});

// The fixed first part of toc.ncx, up to the opening of the navigation map; the document
// title is the book's title, depth the levels of the navigation map.
QString MakeNcxHead(const TBookPram &book, const QString &identifier, int depth);
// The whole toc.ncx: one entry per volume holding one entry per chapter, or the chapters
// alone when the book has no volumes (bookHasVolumes). A volume without chapters has no page
// to point at and is left out. Titles are shown whole. The pages are those of the book's EPUB version.
QString makeTocNcx(const TBookPram &book, const Book &volumes, const QString &identifier);

// The chapter's heading (h2) and its non-empty lines, inside the frame (the title of the volume
// it opens as h1 above the heading; the next volume's heading line left out). In vertical
// writing short runs of digits stand upright. A Space of 0 is read, and stored back, as 3.
QString MakeChapterBody(TBookPram &book, const TextLines &lines, const Chapter &chapter,
                        const ChapterPageFrame &frame = {});
// The page around a body; title is the chapter's title, language the book's language tag.
QString MakeChapterPage(const QString &title, const QString &body, const QString &language);
