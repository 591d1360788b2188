#pragma once

// Reading our MOBI books back with independent readers (libmobi's mobitool, calibre's
// ebook-meta and ebook-convert) and looking into what they give.

#include "BookFiles.h"
#include "core/BookModel.h"
#include "text/TextLines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct ToolRun {
    int exitCode = -1;
    QString output; // standard output and standard error together
};
// Runs an installed program and waits for it (at most ten minutes).
ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workDir = QString());

struct TocNode {
    QString label;
    std::vector<TocNode> children;
    bool operator==(const TocNode &) const = default;
};
// The navigation map of a toc.ncx as a tree of labels.
QList<TocNode> ncxTree(const QByteArray &ncx);
// The table of contents a reader should show for the book: volumes holding chapters, or
// the chapters alone when only one volume holds any.
QList<TocNode> expectedToc(const Book &volumes);
// Keeps the labels of the first `count` entries, in reading order, and blanks the rest.
QList<TocNode> withLabelsUpTo(QList<TocNode> toc, int count);
// Where two tables of contents part, for a failure message.
std::string tocDifference(const QList<TocNode> &actual, const QList<TocNode> &expected);

// The first entry whose name ends with suffix; empty when there is none.
QByteArray zipEntryEndingWith(const QList<ZipEntry> &entries, const QString &suffix);
// The text of every block (paragraph, heading, division) of the book's spine documents in
// reading order, blanks trimmed, empty blocks left out.
QStringList epubBlockTexts(const QList<ZipEntry> &entries);
// The same for the book we wrote: the volume's title before its first chapter (in a book of
// several volumes), each chapter's title, then its non-empty lines less a closing heading line
// of the next volume.
QStringList expectedBlockTexts(const TextLines &lines, const Book &volumes);
