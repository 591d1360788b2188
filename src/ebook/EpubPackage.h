#pragma once

// The package of an e-book: where its pages are, in which order, and what it says about itself.

#include <QHash>
#include <QString>
#include <QStringList>

class EpubZip;

struct EpubPackage {
    QString title;
    QString author;
    QString language;
    // Archive names; empty when the package names none.
    QString cover;
    QString ncx;
    QString nav;
    // The pages in reading order, as archive names.
    QStringList spine;
};

// The archive name that href, relative to the entry base, points at: percent-decoded, "." and
// ".." resolved, the fragment cut off (into fragment, when given).
QString epubPath(const QString &base, const QString &href, QString *fragment = nullptr);

// Reads META-INF/container.xml and the package it names. Throws EpubError when either is
// missing or the package lists no page.
EpubPackage readEpubPackage(EpubZip &zip);
