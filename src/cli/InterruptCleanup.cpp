#include "cli/InterruptCleanup.h"

#include "output/ConverterProcess.h"
#include "output/StagingFolder.h"

#include <unistd.h>

namespace {

// The handler only writes the signal's number into this pipe (write is safe in a handler);
// the watcher thread does the real work outside the handler.
int signalPipe[2] = {-1, -1};

void forwardSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);
}

void watch()
{
    unsigned char number = 0;
    while (read(signalPipe[0], &number, 1) < 0) { }
    // 0 is the owner saying goodbye; anything else is a signal.
    if (number == 0)
        return;
    endLiveConverters();
    removeLiveStagingFolders();
    _exit(128 + number);
}

} // namespace

InterruptCleanup::InterruptCleanup()
{
    if (pipe(signalPipe) != 0)
        return;
    m_watcher = std::thread(watch);
    struct sigaction action { };
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_previousInterrupt);
    sigaction(SIGTERM, &action, &m_previousTerminate);
}

InterruptCleanup::~InterruptCleanup()
{
    if (!m_watcher.joinable())
        return;
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    forwardSignal(0);
    m_watcher.join();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}
