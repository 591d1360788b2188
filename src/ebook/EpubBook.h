#pragma once

// An e-book read back into what an import of a text produces: its lines, with one heading line
// per volume and chapter, and the book model over them.

#include "core/BookModel.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stop_token>

struct EpubImport {
    // Why the book could not be read; empty when it was.
    QString error;
    TextLines lines;
    Book book;
    QString title;
    QString author;
    QString language;
    // The cover picture's bytes as stored; empty when the book names none.
    QByteArray cover;
    // The pictures inside the pages, as archive names: the lines carry none of them.
    QStringList pictures;
};

// Whether the path names an e-book to read with readEpub rather than a text.
bool isEpubPath(const QString &path);

// Reads the book at path. The chapters follow the reading order with the titles of the table
// of contents (top entries with entries below them become volumes); without a usable table
// every page and every top heading in a page starts a chapter. A book of a single chapter may
// be a text that was never divided: the caller may analyse its lines as a text's. A requested
// stop answers an empty result.
EpubImport readEpub(const QString &path, const std::stop_token &stop = {});
