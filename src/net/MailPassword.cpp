/*
 * Looks up and stores the SMTP password, consulting an environment variable before the system
 * keyring, whose entry key joins the login name and the server. The blocking functions build a
 * keychain job, run it to its end in a local event loop and own it through a unique_ptr. The Later
 * functions start the same jobs and hand the outcome to a callback bound to a context object.
 * Failures come back as user-facing text built from the job's error code and the keyring's own
 * message.
 */
#include "net/MailPassword.h"

#include <QEventLoop>
#include <QProcessEnvironment>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

const QString service = QStringLiteral("Quirn");

// For example user a on server b gives smtp:a@b; an empty user still gives a key.
QString keyOf(const MailSettings &settings) { return QStringLiteral("smtp:%1@%2").arg(settings.user, settings.server); }

void runToEnd(QKeychain::Job &job)
{
    // Auto-deletion is turned off so the caller's unique_ptr stays the only owner once the job has
    // finished.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connecting before start means even an immediate finished signal ends the loop; meanwhile the
    // loop serves this thread's other events.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

std::optional<QString> passwordFromEnvironment()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Presence decides, not content: a variable set to an empty text gives an empty password and
    // the keyring is never asked.
    if (environment.contains(QStringLiteral("QUIRN_SMTP_PASSWORD")))
        return environment.value(QStringLiteral("QUIRN_SMTP_PASSWORD"));
    return std::nullopt;
}

QKeychain::ReadPasswordJob *readJob(const MailSettings &settings)
{
    // Returned with no owner: the blocking callers wrap it in a unique_ptr, the Later ones start
    // it and keep no pointer.
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(keyOf(settings));
    return job;
}

QKeychain::WritePasswordJob *writeJob(const MailSettings &settings, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(keyOf(settings));
    job->setTextData(password);
    return job;
}

// The keyring's failure in the user's words, its own text in brackets.
QString keyringProblem(const QKeychain::Job &job)
{
    QString cause;
    switch (job.error()) {
    case QKeychain::EntryNotFound: cause = QStringLiteral("没有这一项"); break;
    case QKeychain::AccessDeniedByUser: cause = QStringLiteral("用户拒绝了访问"); break;
    case QKeychain::AccessDenied: cause = QStringLiteral("无权访问（密钥环可能已锁定）"); break;
    case QKeychain::NoBackendAvailable: cause = QStringLiteral("没有可用的系统密钥环服务"); break;
    case QKeychain::NotImplemented: cause = QStringLiteral("本系统不支持密钥环"); break;
    default: cause = QStringLiteral("密钥环出错"); break;
    }
    // The cause comes first, the keyring's own error text follows in full-width brackets.
    return QStringLiteral("%1（%2）").arg(cause, job.errorString());
}

QString missingPassword(const MailSettings &settings, const QKeychain::Job &job)
{
    // The message names the entry key and points to the environment variable as another way to
    // give the password.
    return QStringLiteral("系统密钥环里找不到 %1 的密码：%2；也可以用环境变量 QUIRN_SMTP_PASSWORD 给出")
        .arg(keyOf(settings), keyringProblem(job));
}

} // namespace

std::optional<QString> findMailPassword(const MailSettings &settings, QString *problem)
{
    if (const std::optional<QString> given = passwordFromEnvironment())
        return given;
    const std::unique_ptr<QKeychain::ReadPasswordJob> job(readJob(settings));
    runToEnd(*job);
    if (job->error() == QKeychain::NoError)
        return job->textData();
    // problem may be null, and then the reason is simply dropped.
    if (problem)
        *problem = missingPassword(settings, *job);
    return std::nullopt;
}

QString storeMailPassword(const MailSettings &settings, const QString &password)
{
    const std::unique_ptr<QKeychain::WritePasswordJob> job(writeJob(settings, password));
    runToEnd(*job);
    // An empty text means the write succeeded.
    return job->error() == QKeychain::NoError ? QString() : keyringProblem(*job);
}

void findMailPasswordLater(const MailSettings &settings, QObject *context,
                           std::function<void(const std::optional<QString> &password, const QString &problem)> done)
{
    if (const std::optional<QString> given = passwordFromEnvironment()) {
        // Even the environment's answer is queued, so done never runs inside this call and always
        // runs on context's thread.
        QMetaObject::invokeMethod(
            context, [done, given] { done(given, QString()); }, Qt::QueuedConnection);
        return;
    }
    QKeychain::ReadPasswordJob *job = readJob(settings);
    // Bound to context, the handler runs on that object's thread and is not called if context is
    // destroyed first; settings is captured by value for the failure text.
    QObject::connect(job, &QKeychain::Job::finished, context, [done, settings](QKeychain::Job *ended) {
        // The signal hands over the job as its base class; it is the ReadPasswordJob created
        // above.
        const auto *read = static_cast<QKeychain::ReadPasswordJob *>(ended);
        if (read->error() == QKeychain::NoError)
            done(read->textData(), QString());
        else
            done(std::nullopt, missingPassword(settings, *read));
    });
    job->start();
}

void storeMailPasswordLater(const MailSettings &settings, const QString &password, QObject *context,
                            std::function<void(const QString &problem)> done)
{
    // No environment check here: the password always goes to the keyring.
    QKeychain::WritePasswordJob *job = writeJob(settings, password);
    QObject::connect(job, &QKeychain::Job::finished, context, [done](QKeychain::Job *ended) {
        done(ended->error() == QKeychain::NoError ? QString() : keyringProblem(*ended));
    });
    job->start();
}
