#pragma once

// The OPDS 1.2 catalogue of the shared folder, so that reading apps can browse it: one entry
// per book, whatever formats it is shared in, with its title, author and cover as the book
// file itself states them. /opds lists every book, /opds/new the newest first,
// /opds/authors the authors, each leading to the books of that author.

#include "wifi/BookListing.h"

#include <QByteArray>
#include <QString>
#include <optional>

inline constexpr char OpdsContentType[] = "application/atom+xml;profile=opds-catalog;kind=acquisition";
inline constexpr char OpdsNavigationType[] = "application/atom+xml;profile=opds-catalog;kind=navigation";

struct OpdsPage {
    enum class Kind { AllBooks, Newest, Authors, ByAuthor };
    Kind kind = Kind::AllBooks;
    QString author; // for ByAuthor
};

// The catalogue page a request path asks for; author is the request's "author" parameter.
// Nothing when the path is no catalogue path.
std::optional<OpdsPage> opdsPageAt(const QString &path, const QString &author);

// The feed of page and its content type.
struct OpdsDocument {
    QByteArray body;
    const char *contentType = OpdsContentType;
};
OpdsDocument opdsFeed(const QString &folder, BookFormats formats = {},
                      const QString &nameCodePage = DefaultNameCodePage, const OpdsPage &page = {});

// The picture links of an entry: "/opds/cover?book=NAME", "/opds/thumbnail?book=NAME".
inline const QString OpdsCoverPath = QStringLiteral("/opds/cover");
inline const QString OpdsThumbnailPath = QStringLiteral("/opds/thumbnail");

// The cover, or the thumbnail, of the shared book named book; empty when no listed book has
// that name or the book holds no picture.
QByteArray opdsPicture(const QString &folder, BookFormats formats, const QString &nameCodePage, const QString &book,
                       bool thumbnail);
