#pragma once

// The download route: streams one file of the shared folder, or the part of it a Range header
// asks for, from disk.

#include "wifi/BookListing.h"

#include <QString>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// Refuses request paths that leave the folder (403), answers 404 for missing files and 500
// with the error text for files that cannot be opened. A download ends when its connection
// does. Files whose stored names are no UTF-8 are found by their names decoded in
// nameCodePage, as the listing shows them.
void answerFile(const QString &folder, const httplib::Request &request, httplib::Response &response,
                const QString &nameCodePage = DefaultNameCodePage);
