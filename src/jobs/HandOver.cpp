#include "jobs/HandOver.h"

#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

enum class Phase {
    Waiting,
    Running,
    Ran,
    Dropped
};

struct HandOverState {
    std::mutex mutex;
    std::condition_variable_any changed;
    Phase phase = Phase::Waiting;

    void set(Phase next)
    {
        {
            const std::lock_guard lock(mutex);
            phase = next;
        }
        changed.notify_all();
    }
};

// Owned by the queued call: when Qt discards the call unrun (its receiver was destroyed), the
// worker learns it here instead of waiting for ever.
struct DropNotice {
    std::shared_ptr<HandOverState> state;

    ~DropNotice()
    {
        if (!state)
            return;
        const std::lock_guard lock(state->mutex);
        if (state->phase == Phase::Waiting) {
            state->phase = Phase::Dropped;
            state->changed.notify_all();
        }
    }
};

} // namespace

bool handOver(QObject *receiver, const std::function<void()> &step, const std::stop_token &stop)
{
    if (!receiver)
        return false;
    if (QThread::currentThread() == receiver->thread()) {
        step();
        return true;
    }
    if (stop.stop_requested())
        return false;

    auto state = std::make_shared<HandOverState>();
    auto notice = std::make_shared<DropNotice>();
    notice->state = state;
    // The step stays valid while this function waits, which it does until the step has run
    // or can no longer start.
    const std::function<void()> *pending = &step;
    const bool posted = QMetaObject::invokeMethod(
        receiver,
        [state, notice, pending] {
            {
                const std::lock_guard lock(state->mutex);
                if (state->phase != Phase::Waiting)
                    return;
                state->phase = Phase::Running;
            }
            (*pending)();
            state->set(Phase::Ran);
        },
        Qt::QueuedConnection);
    notice.reset();
    if (!posted)
        return false;

    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, stop, [&] { return state->phase == Phase::Ran || state->phase == Phase::Dropped; });
    if (state->phase == Phase::Waiting) {
        // Stopped before the interface thread took the step: it must never run now.
        state->phase = Phase::Dropped;
        return false;
    }
    // Once running, the step finishes: the interface thread is busy with it, not waiting for us.
    state->changed.wait(lock, [&] { return state->phase != Phase::Running; });
    return state->phase == Phase::Ran;
}
