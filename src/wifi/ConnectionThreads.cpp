#include "wifi/ConnectionThreads.h"

#include <algorithm>
#include <thread>

namespace {

// Keeps a few threads for the next burst of requests without keeping hundreds forever.
constexpr std::chrono::seconds idleLife(20);

// The library hands the queue an opaque job for each accepted socket; what the queue decided
// for it reaches the job through the thread that runs it.
thread_local bool holdsPlace = false;

void runJob(const std::function<void()> &job, bool withPlace)
{
    holdsPlace = withPlace;
    job();
    holdsPlace = false;
}

} // namespace

ConnectionThreads::ConnectionThreads(int maxConnections)
    : m_maxConnections(std::max(maxConnections, 0))
{
}

bool ConnectionThreads::jobHoldsPlace() { return holdsPlace; }

void ConnectionThreads::enqueue(std::function<void()> job)
{
    std::unique_lock lock(m_mutex);
    if (m_placesTaken >= m_maxConnections) {
        lock.unlock();
        runJob(job, false);
        return;
    }
    ++m_placesTaken;
    m_jobs.push_back(std::move(job));
    if (m_jobs.size() > size_t(m_idle) && m_threads < m_maxConnections) {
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
        const bool woken = m_jobArrived.wait_for(lock, idleLife, [this] { return !m_jobs.empty() || m_closing; });
        --m_idle;
        if (m_jobs.empty()) {
            if (!woken || m_closing)
                break;
            continue;
        }
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        runJob(job, true);
        lock.lock();
        --m_placesTaken;
    }
    --m_threads;
    m_threadEnded.notify_all();
}
