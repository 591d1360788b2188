#pragma once

// The worker threads of the server: one per open connection, up to the connection limit,
// started when needed and ended after a while without work. A slow download occupies its own
// thread and never makes a new visitor wait behind it.
//
// Places are given out when a connection is queued, which is in the order the connections
// were accepted: a connection beyond the limit is refused even when the threads of those
// before it have not started yet. The refusal runs at once on the accepting thread.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(int maxConnections);

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then waits for every thread to end.
    void shutdown() override;

    // Whether the job running on the calling thread holds one of the places; false for a
    // connection beyond the limit, which is to be refused without waiting for anything.
    static bool jobHoldsPlace();

private:
    void work();

    const int m_maxConnections;
    std::mutex m_mutex;
    std::condition_variable m_jobArrived;
    std::condition_variable m_threadEnded;
    std::deque<std::function<void()>> m_jobs;
    // Queued or running jobs; each holds a place until it returns.
    int m_placesTaken = 0;
    int m_threads = 0;
    int m_idle = 0;
    bool m_closing = false;
};
