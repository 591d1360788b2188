#pragma once

// Looking into the books the tests make, and converter stand-ins.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct ZipEntry {
    QString name;
    bool stored = false;
    QByteArray data;
};
// Every entry of a ZIP archive in archive order; empty when it cannot be read.
QList<ZipEntry> readZip(const QString &path);
// Writes the entries in order, deflated unless stored; false when the archive could not be made.
bool writeZip(const QString &path, const QList<ZipEntry> &entries);

// The entries of a small e-book: the mimetype, the container pointing at opfPath, then files.
QList<ZipEntry> epubEntries(const QString &opfPath, const QList<ZipEntry> &files);
// A package document listing the manifest items (id, href, media type, properties) and
// the spine (ids), with metadata; tocId names the NCX item when not empty.
QByteArray epubPackage(const QList<QStringList> &manifest, const QStringList &spine, const QString &tocId = QString(),
                       const QString &version = QStringLiteral("3.0"));
// An XHTML page with body as its markup.
QByteArray xhtmlPage(const QString &title, const QString &body);

struct EpubcheckResult {
    bool valid = false;
    QString output;
};
// Runs the installed epubcheck on a book.
EpubcheckResult runEpubcheck(const QString &path);

// Writes an executable script.
QString writeScript(const QString &path, const QByteArray &body);
