/*
 * Hands out file stems that are unique within a folder, under one mutex; with turns, a caller
 * waits on the condition until every earlier turn has ended, so numbering follows batch order.
 */
#include "cli/OutputNames.h"

#include <QDir>

QString OutputNames::reserve(const QString &folder, const QString &base, qsizetype turn)
{
    // Cleaned and absolute, so two spellings of one folder share the same taken names.
    const QString prefix = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    QMutexLocker lock(&m_mutex);
    while (turn >= 0 && m_nextTurn < turn)
        m_turnEnded.wait(&m_mutex);
    QString stem = base;
    // Folded case: two names that differ only in case are one file on some file systems.
    for (int number = 2; m_taken.contains((prefix + stem).toCaseFolded()); ++number)
        stem = QStringLiteral("%1 (%2)").arg(base).arg(number);
    m_taken.insert((prefix + stem).toCaseFolded());
    if (turn >= 0)
        endTurn(turn);
    return stem;
}

void OutputNames::pass(qsizetype turn)
{
    QMutexLocker lock(&m_mutex);
    endTurn(turn);
}

void OutputNames::endTurn(qsizetype turn)
{
    m_endedTurns.insert(turn);
    // Turns may end out of order; ended turns {0, 2} leave m_nextTurn at 1 until turn 1 ends, then
    // it jumps to 3.
    while (m_endedTurns.contains(m_nextTurn))
        ++m_nextTurn;
    m_turnEnded.wakeAll();
}
