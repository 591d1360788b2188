#pragma once

// A real HTTP or HTTPS server on 127.0.0.1 for fetch tests, listening on a free port on its
// own thread for the object's life. Handlers are added before start().

#include <QString>

#include <memory>
#include <thread>

#include <httplib.h>

class LocalHttpServer {
public:
    LocalHttpServer();
    // HTTPS with the given PEM certificate and key.
    LocalHttpServer(const QString &certificateFile, const QString &keyFile);
    ~LocalHttpServer();

    httplib::Server &server() { return *m_server; }
    // Starts listening; false when no port could be bound.
    bool start();
    // The address of path on this server, such as "http://127.0.0.1:40000/a".
    QString url(const QString &path) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    QString m_scheme;
    int m_port = 0;
    std::thread m_thread;
};

struct TestCertificate {
    QString certificate;
    QString key;
};
// A self-signed certificate for 127.0.0.1 made with the openssl command into folder; empty
// paths when that failed.
TestCertificate makeSelfSignedCertificate(const QString &folder);
