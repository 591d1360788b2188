#pragma once

// While an object of this class lives, SIGINT and SIGTERM no longer end the process on the
// spot: a watcher thread removes the staging folders of the runs under way and then ends the
// process with the usual status 128 + signal, so an interrupted convert leaves nothing behind.

#include <csignal>
#include <thread>

class InterruptCleanup {
public:
    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup &) = delete;
    InterruptCleanup &operator=(const InterruptCleanup &) = delete;

private:
    struct sigaction m_previousInterrupt { };
    struct sigaction m_previousTerminate { };
    std::thread m_watcher;
};
