/*
 * Runs a minimal SMTP server on the loopback interface so tests can check what a mail client
 * really sends. The constructor binds a listening socket and starts a thread running serve().
 * serve() takes one connection at a time and hands it to talk(), which holds the SMTP dialogue and
 * appends each fully received message to m_mails under m_mutex. mails() copies that list under the
 * same mutex from the test's thread. m_stopping, set by the destructor, ends the loop, and
 * mimePartBody picks one decoded part out of a stored message.
 */
#include "LocalSmtpServer.h"

#include <QMutexLocker>

#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Reads one CRLF-ended line, keeping what came after it in buffer; nullopt when the client
// went away.
std::optional<QByteArray> readLine(int client, QByteArray &buffer)
{
    // Returns as soon as a CRLF is already in buffer, so pipelined commands that came in one recv
    // are handed out one by one without reading again.
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            const QByteArray line = buffer.first(end);
            buffer.remove(0, end + 2);
            return line;
        }
        char chunk[4096];
        // Zero means the client closed the connection and a negative result is an error; both end
        // the dialogue as nullopt.
        const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
        if (got <= 0)
            return std::nullopt;
        buffer.append(chunk, got);
    }
}

void reply(int client, const QByteArray &text)
{
    // A multi-line reply passes its inner CRLFs in text, and only the final CRLF is added here.
    const QByteArray line = text + "\r\n";
    (void)::send(client, line.constData(), size_t(line.size()), MSG_NOSIGNAL);
}

// For "MAIL FROM:<a@b>" this yields "a@b"; a command without a bracket pair yields an empty
// address.
QByteArray addressOf(const QByteArray &command)
{
    const qsizetype open = command.indexOf('<');
    const qsizetype close = command.indexOf('>', open);
    return open >= 0 && close > open ? command.sliced(open + 1, close - open - 1) : QByteArray();
}

} // namespace

LocalSmtpServer::LocalSmtpServer(const QByteArray &user, const QByteArray &password)
    : m_user(user)
    , m_password(password)
{
    // sin_port stays zero, so the kernel picks a free port, which getsockname then reads back.
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // On any failure the constructor returns with m_port still 0 and no thread, so a test sees
    // port() == 0.
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_listener, 4) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    // The thread starts only after m_port is set, so serve() never runs on a socket that is not
    // listening.
    m_thread = std::thread([this] { serve(); });
}

LocalSmtpServer::~LocalSmtpServer()
{
    // serve() sees this flag between its 100 ms polls and the stalled DATA loop sees it between
    // sleeps, so join() returns within about that time.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listener);
}

QList<ReceivedMail> LocalSmtpServer::mails() const
{
    // talk() appends on the server thread, so the copy is taken under the same lock.
    QMutexLocker lock(&m_mutex);
    return m_mails;
}

void LocalSmtpServer::serve()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 100 ms timeout bounds how long a stop request waits when no client connects.
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // Clients are served one at a time; further connections wait in the listen backlog of 4.
        talk(client);
        ::close(client);
    }
}

void LocalSmtpServer::talk(int client)
{
    QByteArray buffer;
    ReceivedMail mail;
    // Without a configured user, MAIL is accepted without AUTH.
    bool loggedIn = m_user.isEmpty();
    reply(client, "220 127.0.0.1 ESMTP test");
    for (std::optional<QByteArray> read = readLine(client, buffer); read; read = readLine(client, buffer)) {
        const QByteArray &line = *read;
        // The verb is matched case-insensitively, so "ehlo" counts as EHLO.
        const QByteArray verb = line.split(' ').first().toUpper();
        if (verb == "EHLO" || verb == "HELO") {
            // With a login configured, the multi-line EHLO answer advertises AUTH PLAIN as its
            // last line.
            reply(client, m_user.isEmpty() ? "250 127.0.0.1" : "250-127.0.0.1\r\n250 AUTH PLAIN");
        } else if (verb == "AUTH") {
            const QList<QByteArray> words = line.split(' ');
            // "AUTH PLAIN <base64>" carries the credentials as the third word; without it the
            // server prompts with 334 and reads them from the next line, and a closed connection
            // there gives empty credentials, which fail.
            QByteArray credentials = words.size() > 2 ? words[2] : QByteArray();
            if (credentials.isEmpty()) {
                reply(client, "334 ");
                credentials = readLine(client, buffer).value_or(QByteArray());
            }
            // SASL PLAIN packs an empty authorization identity, the user and the password, each
            // preceded by a NUL. A failed attempt also clears an earlier successful login.
            loggedIn = QByteArray::fromBase64(credentials) == '\0' + m_user + '\0' + m_password;
            reply(client, loggedIn ? "235 2.7.0 accepted" : "535 5.7.8 authentication credentials invalid");
        } else if (verb == "MAIL") {
            if (!loggedIn) {
                reply(client, "530 5.7.0 authentication required");
                continue;
            }
            // Each MAIL starts a fresh message, dropping recipients collected before it.
            mail = ReceivedMail{addressOf(line), {}, {}};
            reply(client, "250 OK");
        } else if (verb == "RCPT") {
            // RCPT does not check the login; only the address set by refuseRecipient is refused.
            if (!m_refused.isEmpty() && addressOf(line) == m_refused) {
                reply(client, "550 5.1.1 no such mailbox");
                continue;
            }
            mail.to.append(addressOf(line));
            reply(client, "250 OK");
        } else if (verb == "DATA") {
            reply(client, "354 end with <CRLF>.<CRLF>");
            if (m_stall) {
                // Keeps the connection until the client gives up on it.
                char byte = 0;
                // With MSG_PEEK and MSG_DONTWAIT, recv returns 0 only once the client has closed;
                // no data (-1) or unread data keeps the loop waiting.
                while (!m_stopping && ::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0)
                    ::usleep(100 * 1000);
                return;
            }
            // The loop stops at the lone "." line; a nullopt also differs from ".", so a lost
            // connection reaches the check below.
            for (std::optional<QByteArray> data = readLine(client, buffer); data != ".";
                 data = readLine(client, buffer)) {
                // A connection lost in the middle of DATA stores nothing.
                if (!data)
                    return;
                // Undoes dot-stuffing ("..x" becomes ".x") and restores each line's CRLF, so data
                // ends with CRLF.
                mail.data += (data->startsWith('.') ? data->sliced(1) : *data) + "\r\n";
            }
            {
                QMutexLocker lock(&m_mutex);
                // The message is stored only after the terminating dot, just before the 250 reply.
                m_mails.append(mail);
            }
            reply(client, "250 OK queued");
        } else if (verb == "QUIT") {
            reply(client, "221 bye");
            return;
        } else {
            // Other verbs such as NOOP or RSET get 250 and change nothing.
            reply(client, "250 OK");
        }
    }
}

// Because the header match is a prefix, "text/plain" also finds "Content-Type: text/plain;
// charset=utf-8". The body runs from the blank line after that header up to the next CRLF followed
// by "--", and is base64-decoded. Without such a header the result is empty.
QByteArray mimePartBody(const QByteArray &mail, const QByteArray &type)
{
    const qsizetype header = mail.indexOf("Content-Type: " + type);
    if (header < 0)
        return QByteArray();
    const qsizetype bodyStart = mail.indexOf("\r\n\r\n", header) + 4;
    const qsizetype bodyEnd = mail.indexOf("\r\n--", bodyStart);
    return QByteArray::fromBase64(mail.sliced(bodyStart, bodyEnd - bodyStart));
}
