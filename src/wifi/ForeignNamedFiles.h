#pragma once

// Files whose stored names are no UTF-8, such as GBK names from Windows archives. Qt's file
// functions neither list nor open them, so they are read from the directory by their stored
// bytes, shown with the name decoded in a code page, and opened by those bytes.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

struct ForeignNamedFile {
    QString name;    // the stored name decoded in the code page
    QByteArray path; // the folder's path and the stored name, as the system takes it
    qint64 size = 0;
    QDateTime modified; // UTC
};

// The regular files directly in folder whose names are no UTF-8; links are left out, since
// where they lead cannot be checked by name.
QList<ForeignNamedFile> foreignNamedFiles(const QString &folder, const QString &codePage);

// Opens file for reading; nothing when it cannot be opened or is no longer a regular file.
std::unique_ptr<QFile> openForeignNamedFile(const ForeignNamedFile &file);
