#pragma once

// The table of contents of an e-book, from its EPUB 3 navigation page or its EPUB 2 NCX.

#include <QList>
#include <QString>

struct ContentsEntry {
    QString title;
    // The archive name of the page the entry points at and the element id in it; an entry
    // that only groups others may point nowhere.
    QString path;
    QString fragment;
    QList<ContentsEntry> children;
};

// The entries of the navigation page's table of contents; empty when it has none.
QList<ContentsEntry> readNavContents(QStringView html, const QString &navPath);

// The entries of an NCX navigation map; what was read before a fault in a broken one.
QList<ContentsEntry> readNcxContents(const QByteArray &ncx, const QString &ncxPath);
