#pragma once

// The download route: streams one file of the shared folder from disk.

#include <QString>

#include <atomic>
#include <string>

namespace httplib {
struct Response;
}

// requestPath is the decoded path of the request. Refuses paths that leave the folder (403),
// answers 404 for missing files and 500 with the error text for files that cannot be opened.
// A download ends early once stopping is set.
void AnswerFile(const QString &folder, const std::string &requestPath, httplib::Response &response,
                const std::atomic<bool> &stopping);
