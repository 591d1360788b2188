#pragma once

// A private folder for the files of one make-book run: the EPUB source tree, the cover, and
// the books before they are renamed into place. It is made fresh and exclusively inside the
// output folder (so the final renames stay on one file system), never takes over an
// existing folder or link, and goes with everything in it when the object goes.

#include <QString>

class StagingFolder {
public:
    // Creates the output folder's missing parents too, as a user's new output folder needs.
    explicit StagingFolder(const QString &outputDir);
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    // With a trailing "/"; empty when the folder could not be made.
    const QString &path() const { return m_path; }
    // The folder tried and the system's reason, when it could not be made.
    const QString &failure() const { return m_failure; }

private:
    QString m_path;
    QString m_failure;
};

// Removes every staging folder that still exists. For the command line's interrupt handling,
// which ends the process right after and so never runs the folders' destructors.
void removeLiveStagingFolders();
