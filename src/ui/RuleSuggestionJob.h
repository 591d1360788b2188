#pragma once

// The rule suggestions of a loaded text, computed on a worker: they analyse the whole text a
// dozen times more. The job works on its own copy of the rules, lines and book, so a later
// import cannot change what it reads; destroying the job drops its result.

#include "analysis/RuleSuggestions.h"

#include <QList>
#include <QObject>

#include <stop_token>

class QThread;

class RuleSuggestionJob : public QObject {
    Q_OBJECT

public:
    // Starts at once; count is the most suggestions wanted.
    RuleSuggestionJob(const Workspace &workspace, KillZhangLimits prune, int count, QObject *parent = nullptr);
    // Stops the worker and waits for it, which takes no longer than one batch of lines.
    ~RuleSuggestionJob() override;

signals:
    // The suggestions better than the rules in force (see offeredSuggestions), perhaps none.
    void found(const QList<RuleSuggestion> &suggestions);

private:
    std::stop_source m_stop;
    QThread *m_thread;
    QList<RuleSuggestion> m_result;
};
