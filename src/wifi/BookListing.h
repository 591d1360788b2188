#pragma once

// The books a shared folder offers: regular files directly in it with one of the four
// extensions, in the order the directory listing gives them.

#include <QDateTime>
#include <QList>
#include <QString>

struct ListedBook {
    QString name;       // file name with extension
    QString date;       // "yyyy-mm-dd" of the creation time, local time
    QString size;       // FormatSize of the length
    QString format;     // extension upper-cased, e.g. "MOBI"
    qint64 bytes = 0;
    QDateTime modified; // UTC
};

QList<ListedBook> ListBooks(const QString &folder);

// Whether a request path asks for a download: it contains ".mobi", ".pdf", ".txt" or
// ".azw3" anywhere, letter case ignored.
bool IsBookRequest(const QString &path);
