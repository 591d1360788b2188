#pragma once

// One cover search on its own thread. The job object lives on the interface thread, so its
// signals reach the editor queued; it deletes itself once the thread has ended.

#include "core/SettingsFile.h"
#include "core/Vars.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <atomic>

class CoverSearchJob : public QObject {
    Q_OBJECT
public:
    CoverSearchJob(const QString &server, const QString &bookName, const TRunPram &run, const SettingsFile &settings);

    void start();
    // The search stops before its next download; pictures already on their way still arrive.
    void cancel() { m_cancelled = true; }

signals:
    void pictureFound(const QImage &fitted, QSize original);
    void pictureFailed(const QString &error);
    void finished();

private:
    void run();

    const QString m_server;
    const QString m_bookName;
    const TRunPram m_run;
    const SettingsFile m_settings;
    std::atomic<bool> m_cancelled = false;
};
