#pragma once

// Maps a request path onto a file of the shared folder without ever leaving that folder.

#include <QString>

struct SharedPath {
    enum Verdict {
        Inside,  // path is the file, with every link resolved
        Outside, // the request leads out of the folder (".." parts, absolute paths, links)
        Missing, // nothing there
    };
    Verdict verdict = Missing;
    QString path;
};

// relativeName is the decoded request path with its one leading "/" removed.
SharedPath resolveSharedPath(const QString &folder, const QString &relativeName);
