/*
 * Runs one cover search on a thread made by QThread::create; run reads only the copied members and
 * the atomic cancel flag. Signals emitted on the worker thread are queued to receivers that live
 * on other threads.
 */
#include "ui/CoverSearchJob.h"

#include "cover/CoverSearch.h"

#include <QThread>

CoverSearchJob::CoverSearchJob(const QString &server, const QString &bookName, const TRunPram &run,
                               const SettingsFile &settings)
    : m_server(server)
    , m_bookName(bookName)
    , m_run(run)
    , m_settings(settings)
{
}

void CoverSearchJob::start()
{
    QThread *thread = QThread::create([this] { run(); });
    // With this as the context, the handler runs on the job's thread; it emits finished, then
    // schedules deletion of both the thread and the job.
    connect(thread, &QThread::finished, this, [this, thread] {
        thread->deleteLater();
        emit finished();
        deleteLater();
    });
    thread->start();
}

void CoverSearchJob::run()
{
    CoverSearchCallbacks callbacks;
    // Polled by the search to decide whether to go on.
    callbacks.cancelled = [this] { return m_cancelled.load(); };
    callbacks.pictureFound = [this](const DecodedPicture &picture) {
        emit pictureFound(picture.fitted, picture.original);
    };
    callbacks.pictureFailed = [this](const QString &error) { emit pictureFailed(error); };
    searchCoverPictures(m_server, m_bookName, m_run, m_settings, callbacks);
}
