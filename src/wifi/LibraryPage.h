#pragma once

// The library page a device's browser sees: every book of the shared folder as a download link.

#include "wifi/BookListing.h"

#include <QByteArray>
#include <QString>

// UTF-8, CR LF line ends; built afresh so that new files show without a restart.
QByteArray LibraryPage(const QString &folder, BookFormats formats = {},
                       const QString &nameCodePage = DefaultNameCodePage);

// The link target of a book: "/" and the name percent-encoded as UTF-8, so that names with
// "#", "%" or "?" reach the server unchanged.
QByteArray bookHref(const QString &name);
