/*
 * Wraps the cpp-httplib server so a test can serve on a free loopback port: the constructors pick
 * a plain or TLS server and the scheme url uses, start binds and runs listen on a thread, and the
 * destructor stops and joins it; makeSelfSignedCertificate makes the PEM pair the TLS constructor
 * takes.
 */
#include "LocalHttpServer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <chrono>

LocalHttpServer::LocalHttpServer()
    : m_server(std::make_unique<httplib::Server>())
    , m_scheme(QStringLiteral("http"))
{
}

LocalHttpServer::LocalHttpServer(const QString &certificateFile, const QString &keyFile)
    : m_server(std::make_unique<httplib::SSLServer>(QFile::encodeName(certificateFile).constData(),
                                                    QFile::encodeName(keyFile).constData()))
    , m_scheme(QStringLiteral("https"))
{
}

LocalHttpServer::~LocalHttpServer()
{
    // Stopping first lets listen return so the join can end; a server never started has no thread
    // to join.
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool LocalHttpServer::start()
{
    if (!m_server->is_valid())
        return false;
    // Any free port on the loopback address; a zero or negative result means none was bound.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits at most 500 × 10 ms = 5 s for the listening thread to be running.
    for (int i = 0; i < 500 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_server->is_running();
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_port).arg(path);
}

TestCertificate makeSelfSignedCertificate(const QString &folder)
{
    const QString certificate = QDir(folder).filePath(QStringLiteral("cert.pem"));
    const QString key = QDir(folder).filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), certificate, QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    openssl.waitForFinished(60000);
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0 || !QFileInfo::exists(certificate))
        return {};
    return {certificate, key};
}
