#pragma once

// Looking into the books the tests make, and converter stand-ins.

#include <QByteArray>
#include <QList>
#include <QString>

struct ZipEntry {
    QString name;
    bool stored = false;
    QByteArray data;
};
// Every entry of a ZIP archive in archive order; empty when it cannot be read.
QList<ZipEntry> readZip(const QString &path);

struct EpubcheckResult {
    bool valid = false;
    QString output;
};
// Runs the installed epubcheck on a book.
EpubcheckResult runEpubcheck(const QString &path);

// Writes an executable script.
QString writeScript(const QString &path, const QByteArray &body);
