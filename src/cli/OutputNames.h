#pragma once

// The file names the books of one run take. Two books of a batch with equal titles in one
// folder must not overwrite each other: the second becomes "TITLE (2)", and so on. Books
// from earlier runs are replaced, as a single conversion does. Safe to use from the jobs'
// threads.

#include <QMutex>
#include <QSet>
#include <QString>

class OutputNames {
public:
    // Reserves and answers the file name stem for a book of this title in folder.
    QString reserve(const QString &folder, const QString &title);

private:
    QMutex m_mutex;
    QSet<QString> m_taken; // folder + "/" + stem, letter case folded
};
