#pragma once

// The file names the books of one run take. Two books of a batch with equal titles in one
// folder must not overwrite each other: the second becomes "TITLE (2)", and so on, numbered
// in the order the texts were given, whichever finishes first. Books from earlier runs are
// replaced, as a single conversion does. Safe to use from the jobs' threads.

#include <QMutex>
#include <QSet>
#include <QString>
#include <QWaitCondition>

class OutputNames {
public:
    // Reserves and answers the file name stem for a book of this stem (bookFileStem) in
    // folder. With a turn (the text's place in the batch, from 0), waits until every earlier
    // turn has reserved its name or passed.
    QString reserve(const QString &folder, const QString &stem, qsizetype turn = -1);
    // Ends a turn whose book reserves no name (or has reserved it already).
    void pass(qsizetype turn);

private:
    void endTurn(qsizetype turn);

    QMutex m_mutex;
    QWaitCondition m_turnEnded;
    QSet<QString> m_taken; // folder + "/" + stem, letter case folded
    QSet<qsizetype> m_endedTurns;
    qsizetype m_nextTurn = 0; // the first turn not yet ended
};
