#pragma once

#include <QString>
#include <QStringList>

// Packs the named files of sourceDir into a ZIP archive at archivePath: "mimetype" first
// and stored, every other entry deflated, in the given order. The archive is written to a
// temporary file beside the target and then replaces it, so a failed run leaves an earlier
// book untouched and never half a book. Answers an empty text when the archive is complete,
// otherwise the file concerned and the cause, such as a full disk or a name too long.
QString packEpub(const QString &sourceDir, const QStringList &entries, const QString &archivePath);
