#pragma once

// The documents an EPUB 3 book has in place of, or beside, those of an EPUB 2 book: the
// package of version 3.0, the navigation document and XHTML 5 pages. The chapter bodies, the
// style sheets and toc.ncx are those of EPUB 2. Lines are joined by CR LF.

#include "core/BookModel.h"
#include "core/Vars.h"
#include "output/EpubTemplates.h"

#include <QDateTime>
#include <QString>

extern const QString epubNavName; // "nav.xhtml"

// content.opf of version 3.0: the accessibility of the book, the navigation document, toc.ncx,
// the font when there is one, the pages in book order, the cover image; modified is the
// dcterms:modified time. The spine runs right to left for vertical writing.
QString makeContentOpf3(const TBookPram &book, const Book &volumes, const QString &identifier,
                        const QDateTime &modified, const EmbeddedFontFile &font = {}, const CoverItem &cover = {});

// nav.xhtml: the contents as toc.ncx orders them (each volume's chapters in a list under
// it, or the chapters alone for a book without volumes), and the landmarks cover and body.
QString makeNavDocument(const TBookPram &book, const Book &volumes);

// The cover page; language is the book's language tag.
QString MakeTitlePage3(const TRunPram &run, const QString &language, const CoverItem &cover = {});
// The XHTML 5 page around a chapter body; title is the chapter's title, language the book's
// language tag.
QString MakeChapterPage3(const QString &title, const QString &body, const QString &language);
