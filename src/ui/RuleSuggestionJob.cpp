#include "ui/RuleSuggestionJob.h"

#include "ui/RuleSuggestionOffer.h"

#include <QThread>

RuleSuggestionJob::RuleSuggestionJob(const Workspace &workspace, KillZhangLimits prune, int count, QObject *parent)
    : QObject(parent)
{
    // The lines and the book are implicitly shared: the copy costs no line.
    m_thread = QThread::create([this, copy = workspace, prune, count, stop = m_stop.get_token()] {
        m_result = offeredSuggestions(copy, prune, count, stop);
    });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, [this] {
        if (!m_stop.stop_requested())
            emit found(m_result);
    });
    // Like the import, it never takes the processor from the interface thread.
    m_thread->start(QThread::IdlePriority);
}

RuleSuggestionJob::~RuleSuggestionJob()
{
    m_stop.request_stop();
    m_thread->wait();
}
