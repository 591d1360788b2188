#pragma once

// The download route: streams one file of the shared folder, or the part of it a Range header
// asks for, from disk.

#include "wifi/BookListing.h"

#include <QString>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// Serves the books the listing shows and nothing else: request paths that leave the folder
// get 403; subfolders, other extensions, missing and special files (FIFOs, devices) get 404;
// a listed file that cannot be opened gets 500 with the reason. A download ends when its
// connection does. Files whose stored names are no UTF-8 are found by their names decoded in
// nameCodePage, as the listing shows them.
void answerFile(const QString &folder, const BookFormats &formats, const httplib::Request &request,
                httplib::Response &response, const QString &nameCodePage = DefaultNameCodePage);
