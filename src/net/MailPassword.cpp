#include "net/MailPassword.h"

#include <QEventLoop>
#include <QProcessEnvironment>
#include <qt6keychain/keychain.h>

namespace {

const QString service = QStringLiteral("Quirn");

QString keyOf(const MailSettings &settings) { return QStringLiteral("smtp:%1@%2").arg(settings.user, settings.server); }

void runToEnd(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

} // namespace

std::optional<QString> findMailPassword(const MailSettings &settings, QString *problem)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("QUIRN_SMTP_PASSWORD")))
        return environment.value(QStringLiteral("QUIRN_SMTP_PASSWORD"));
    QKeychain::ReadPasswordJob job(service);
    job.setKey(keyOf(settings));
    runToEnd(job);
    if (job.error() == QKeychain::NoError)
        return job.textData();
    if (problem) {
        *problem = QStringLiteral("系统密钥环里没有 %1 的密码（%2）；也可以用环境变量 QUIRN_SMTP_PASSWORD 给出")
                       .arg(keyOf(settings), job.errorString());
    }
    return std::nullopt;
}

QString storeMailPassword(const MailSettings &settings, const QString &password)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(keyOf(settings));
    job.setTextData(password);
    runToEnd(job);
    return job.error() == QKeychain::NoError ? QString() : job.errorString();
}
