/*
 * Keeps each running job in m_jobs with its own QThread, stop source and handlers. launch wraps
 * the work in a thread, routes the thread's finished signal to finish and the context's
 * destruction to stop, then starts it. finish runs on the runner's thread: it removes the job,
 * joins and deletes the thread, and calls done, failed or failedJob only while the context lives.
 * workspaceBusyChanged fires with the first workspace job and after the last one ends.
 */
#include "ui/JobRunner.h"

#include "core/ExceptionText.h"

#include <algorithm>

struct JobRunner::Job {
    JobId id = 0;
    Role role = Role::Background;
    // Becomes null when the context is destroyed; finish checks it before calling any handler.
    QPointer<QObject> context;
    std::stop_source stop;
    std::function<void(const std::stop_token &)> work;
    std::function<void()> done;
    std::function<void(const QString &)> failed;
    // Written by the worker, read after it has ended.
    std::optional<QString> error;
    QThread *thread = nullptr;
    // Kept so finish can cut the link once the job has ended.
    QMetaObject::Connection contextGone;
};

JobRunner::JobRunner(QObject *parent)
    : QObject(parent)
{
}

JobRunner::~JobRunner()
{
    stopAll();
    // Jobs that reach the interface thread drop those calls once stopped, so these waits end.
    for (const std::unique_ptr<Job> &job : m_jobs) {
        // finish never runs for jobs still listed here, so their done and failed handlers are not
        // called.
        job->thread->wait();
        delete job->thread;
    }
}

JobRunner::JobId JobRunner::launch(Role role, QObject *context, std::function<void(const std::stop_token &)> work,
                                   std::function<void()> done, std::function<void(const QString &)> failed)
{
    // Worked out before the job is added, since busy would be true afterwards.
    const bool firstWorkspaceJob = role == Role::Workspace && !busy(Role::Workspace);
    auto job = std::make_unique<Job>();
    job->id = m_nextId++;
    job->role = role;
    job->context = context;
    job->work = std::move(work);
    job->done = std::move(done);
    job->failed = std::move(failed);
    // The Job lives on the heap, so this pointer stays valid when the vector grows; finish frees
    // it only after the thread has ended.
    Job *running = job.get();
    job->thread = QThread::create([running] {
        try {
            running->work(running->stop.get_token());
        } catch (...) {
            // No exception leaves the thread; finish passes the text on later.
            running->error = currentExceptionText();
        }
    });
    const JobId id = job->id;
    // The receiver is the runner, so finish runs on the runner's thread, not on the worker.
    connect(job->thread, &QThread::finished, this, [this, id] { finish(id); });
    job->contextGone = connect(context, &QObject::destroyed, this, [this, id] { stop(id); });
    m_jobs.push_back(std::move(job));
    // Below the interface's priority, but never idle: on Linux an idle thread runs only when no
    // other process wants the processor, and an import would crawl beside any busy program.
    running->thread->start(role == Role::Workspace ? QThread::LowPriority : QThread::InheritPriority);
    if (firstWorkspaceJob)
        emit workspaceBusyChanged(true);
    return id;
}

void JobRunner::finish(JobId id)
{
    const auto found = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const auto &job) { return job->id == id; });
    // An id that is no longer listed is ignored.
    if (found == m_jobs.end())
        return;
    // Removed before the handlers run, so busy inside a handler no longer counts this job, and a
    // handler that starts a job does not disturb the iterator.
    std::unique_ptr<Job> job = std::move(*found);
    m_jobs.erase(found);
    disconnect(job->contextGone);
    // Makes sure the thread function has returned before the thread is deleted.
    job->thread->wait();
    delete job->thread;
    if (job->context) {
        if (!job->error)
            job->done();
        else if (job->failed)
            job->failed(*job->error);
        else
            emit failedJob(*job->error);
    }
    // Checked after the handlers, so a done that starts another workspace job keeps busy true and
    // no false is emitted.
    if (job->role == Role::Workspace && !busy(Role::Workspace))
        emit workspaceBusyChanged(false);
}

void JobRunner::post(std::function<void()> step)
{
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void JobRunner::stop(JobId job)
{
    // Only requests the stop: the work keeps running until it checks its token.
    for (const std::unique_ptr<Job> &running : m_jobs)
        if (running->id == job)
            running->stop.request_stop();
}

void JobRunner::stopAll()
{
    for (const std::unique_ptr<Job> &job : m_jobs)
        job->stop.request_stop();
}

bool JobRunner::busy() const { return !m_jobs.empty(); }

bool JobRunner::busy(Role role) const
{
    return std::any_of(m_jobs.begin(), m_jobs.end(), [role](const auto &job) { return job->role == role; });
}

QString busyEditText() { return QStringLiteral("书籍正在处理中，请等处理结束后再修改。"); }
