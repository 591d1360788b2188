#pragma once

// A real SMTP server on 127.0.0.1 for mail tests, on a free port and its own thread for the
// object's life. It speaks plain SMTP (no TLS), takes AUTH PLAIN when a login is set, and
// keeps every message it accepted.

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <atomic>
#include <thread>

struct ReceivedMail {
    QByteArray from;      // the envelope sender, without brackets
    QList<QByteArray> to; // the envelope recipients
    QByteArray data;      // the message as sent, dot-stuffing undone
};

class LocalSmtpServer {
public:
    // With an empty user, no login is offered and none is needed.
    explicit LocalSmtpServer(const QByteArray &user = QByteArray(), const QByteArray &password = QByteArray());
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer &) = delete;
    LocalSmtpServer &operator=(const LocalSmtpServer &) = delete;

    int port() const { return m_port; }
    QList<ReceivedMail> mails() const;

    // Answers RCPT for this address with 550, as a server that knows no such mailbox.
    void refuseRecipient(const QByteArray &address) { m_refused = address; }
    // Stops reading and answering once DATA began, as a broken or hostile server.
    void stallInData() { m_stall = true; }

private:
    void serve();
    void talk(int client);

    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_refused;
    bool m_stall = false;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    mutable QMutex m_mutex;
    QList<ReceivedMail> m_mails;
    std::thread m_thread;
};

// The decoded body of the first MIME part of mail whose Content-Type starts with type.
QByteArray mimePartBody(const QByteArray &mail, const QByteArray &type);
