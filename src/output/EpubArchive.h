#pragma once

#include "output/ZipWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// An EPUB archive written in one pass: "mimetype" (to be added first) stored, every other
// entry deflated in the background, in the order added. It is written to a temporary file
// beside the target that replaces it only once complete, so a failed run leaves an earlier
// book untouched and never half a book.
class EpubArchive {
public:
    explicit EpubArchive(const QString &archivePath);

    // False once the archive could not be made or written; failure() names the file and the cause.
    bool isOk() const { return m_zip.isOk(); }
    QString failure() const;
    void add(const QString &entry, QByteArray bytes);
    // Completes the archive and moves it into place. Answers an empty text when it is there,
    // otherwise the file concerned and the cause, such as a full disk or a name too long.
    QString finish();

private:
    QString m_path;
    QString m_partPath;
    ZipWriter m_zip;
};

// Packs the named files of sourceDir into an EPUB archive at archivePath, "mimetype" first.
// Answers as EpubArchive::finish does.
QString packEpub(const QString &sourceDir, const QStringList &entries, const QString &archivePath);
