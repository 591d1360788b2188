#pragma once

// The headers of a book download.

#include <QByteArray>
#include <QString>

// The one Content-Disposition value: "attachment" with an ASCII "filename" for old clients and
// the UTF-8 name as "filename*" (RFC 6266). Two differing headers make some browsers refuse
// the download.
QByteArray contentDisposition(const QString &fileName);

// The content type of a book by its extension; application/octet-stream for anything else.
QByteArray bookContentType(const QString &fileName);
