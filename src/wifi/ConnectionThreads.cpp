#include "wifi/ConnectionThreads.h"

#include <thread>

namespace {

// Keeps a few threads for the next burst of requests without keeping hundreds forever.
constexpr std::chrono::seconds IdleLife(20);

} // namespace

ConnectionThreads::ConnectionThreads(int maxThreads)
    : m_maxThreads(maxThreads)
{
}

void ConnectionThreads::enqueue(std::function<void()> job)
{
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    if (m_jobs.size() > size_t(m_idle) && m_threads < m_maxThreads) {
        ++m_threads;
        // Detached: shutdown() waits for the count to reach zero instead of joining.
        std::thread([this] { work(); }).detach();
    } else {
        m_jobArrived.notify_one();
    }
}

void ConnectionThreads::shutdown()
{
    std::unique_lock lock(m_mutex);
    m_closing = true;
    m_jobArrived.notify_all();
    m_threadEnded.wait(lock, [this] { return m_threads == 0; });
}

void ConnectionThreads::work()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idle;
        const bool woken = m_jobArrived.wait_for(lock, IdleLife, [this] { return !m_jobs.empty() || m_closing; });
        --m_idle;
        if (m_jobs.empty()) {
            if (!woken || m_closing)
                break;
            continue;
        }
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    --m_threads;
    m_threadEnded.notify_all();
}
