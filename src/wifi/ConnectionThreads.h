#pragma once

// The worker threads of the server: one per open connection, up to a limit, started when
// needed and ended after a while without work. A slow download occupies its own thread and
// never makes a new visitor wait behind it.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(int maxThreads);

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then waits for every thread to end.
    void shutdown() override;

private:
    void work();

    const int m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_jobArrived;
    std::condition_variable m_threadEnded;
    std::deque<std::function<void()>> m_jobs;
    int m_threads = 0;
    int m_idle = 0;
    bool m_closing = false;
};
