#pragma once

// An OPDS 1.2 acquisition feed of the shared folder, so that reading apps can browse it.

#include "wifi/BookListing.h"

#include <QByteArray>
#include <QString>

inline constexpr char OpdsContentType[] = "application/atom+xml;profile=opds-catalog;kind=acquisition";

QByteArray opdsFeed(const QString &folder, BookFormats formats = {}, const QString &nameCodePage = DefaultNameCodePage);
