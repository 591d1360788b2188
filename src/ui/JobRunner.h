#pragma once

// Every worker of the desktop starts here. A job runs on a thread of its own with a stop
// request it heeds; whatever it throws is caught and reported; its result reaches the interface
// thread, the only thread that changes the window's data. Destroying the runner (the window
// owns it) asks every job to stop and waits for them, so no job outlives what it was handed
// and nothing a job delivers arrives after the window has gone.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <vector>

// What an edit of the book refused while a workspace job runs tells the user.
QString busyEditText();

class JobRunner : public QObject {
    Q_OBJECT

public:
    // Workspace jobs (import, conversion, custom-rule run) own the workspace while they run: the
    // options stay locked and no second one starts. Background jobs only keep the window from
    // going before they end.
    enum class Role : std::uint8_t {
        Workspace,
        Background
    };
    using JobId = quint64;

    explicit JobRunner(QObject *parent = nullptr);
    ~JobRunner() override;

    // Runs work(stop) on a worker. When it has ended, done(result) runs on the interface thread
    // while context lives; when work threw, failed(what) runs instead, or failedJob is emitted
    // without a failed handler. A job whose context goes is asked to stop. Workspace jobs run at
    // idle priority: the interface thread always comes first.
    template <typename Work, typename Done>
    JobId start(Role role, QObject *context, Work work, Done done, std::function<void(const QString &)> failed = {})
    {
        using Result = std::invoke_result_t<Work &, const std::stop_token &>;
        if constexpr (std::is_void_v<Result>) {
            return launch(role, context, std::move(work), std::move(done), std::move(failed));
        } else {
            auto result = std::make_shared<std::optional<Result>>();
            return launch(
                role, context,
                [result, work = std::move(work)](const std::stop_token &stop) mutable { result->emplace(work(stop)); },
                [result, done = std::move(done)]() mutable { done(**result); }, std::move(failed));
        }
    }

    // From a job's worker: runs step on the interface thread while context lives. Nothing a job
    // delivers arrives once the runner has gone.
    template <typename Context> void deliver(const QPointer<Context> &context, std::function<void()> step)
    {
        post([context, step = std::move(step)] {
            if (context)
                step();
        });
    }

    // Asks one job to stop; its done handler still runs when it has ended.
    void stop(JobId job);
    // Asks every job to stop.
    void stopAll();
    // Whether any job runs, or a job of the given role.
    bool busy() const;
    bool busy(Role role) const;

signals:
    // A workspace job started, or the last one ended.
    void workspaceBusyChanged(bool busy);
    // A job without a failed handler threw: what it threw.
    void failedJob(const QString &what);

private:
    struct Job;

    JobId launch(Role role, QObject *context, std::function<void(const std::stop_token &)> work,
                 std::function<void()> done, std::function<void(const QString &)> failed);
    void finish(JobId id);
    void post(std::function<void()> step);

    std::vector<std::unique_ptr<Job>> m_jobs;
    JobId m_nextId = 1;
};
