#pragma once

// Books, archives and checkers shared by the output tests.

#include "core/Workspace.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Ten lines in two volumes holding three chapters (two, then one). The first chapter's
// body holds XML specials and blank lines; the third chapter's title has a bar.
Workspace sampleWorkspace(const QString &workDir);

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
