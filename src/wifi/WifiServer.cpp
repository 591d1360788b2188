#include "wifi/WifiServer.h"

#include "wifi/BookListing.h"
#include "wifi/FileRoute.h"
#include "wifi/GuardedHttpServer.h"
#include "wifi/LibraryPage.h"
#include "wifi/BookMetadata.h"
#include "wifi/OpdsFeed.h"
#include "wifi/SocketHandle.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <thread>

namespace {

constexpr int fallbackPort = 8080;

// Without SO_REUSEPORT (the library's default), so that a port another program listens on is
// reported instead of silently shared.
void serverSocketOptions(int socket)
{
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// The library reports a failed bind without its reason; a second attempt tells it (0: none).
int bindFailure(const std::string &host, int port)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    auto *v4 = reinterpret_cast<sockaddr_in *>(&address);
    auto *v6 = reinterpret_cast<sockaddr_in6 *>(&address);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(uint16_t(port));
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(uint16_t(port));
        length = sizeof *v6;
    } else {
        return EADDRNOTAVAIL;
    }
    const SocketHandle probe(socket(address.ss_family, SOCK_STREAM, 0));
    if (!probe.isValid())
        return errno;
    serverSocketOptions(probe.get());
    return bind(probe.get(), reinterpret_cast<const sockaddr *>(&address), length) == 0 ? 0 : errno;
}

QString bindFailureText(int port, int reason)
{
    if (reason == EADDRINUSE)
        return QStringLiteral("端口 %1 已被其他程序占用。").arg(port);
    return QStringLiteral("无法在端口 %1 上启动服务: %2").arg(port).arg(QString::fromLocal8Bit(std::strerror(reason)));
}

// Answers the port bound, or -1 with the reason in failure.
int bindPort(httplib::Server &server, const std::string &host, int port, QString &failure)
{
    if (port != 0) {
        if (server.bind_to_port(host, port))
            return port;
        const int reason = bindFailure(host, port);
        if (reason != EACCES) {
            failure = bindFailureText(port, reason);
            return -1;
        }
        if (port != fallbackPort && server.bind_to_port(host, fallbackPort))
            return fallbackPort;
    }
    const int any = server.bind_to_any_port(host);
    if (any < 0)
        failure = bindFailureText(port, bindFailure(host, 0));
    return any;
}

// What the server offers.
struct SharedLibrary {
    QString folder;
    BookFormats formats;
    QString nameCodePage;
};

void answerRequest(const SharedLibrary &library, const httplib::Request &request, httplib::Response &response)
{
    const QString path = QString::fromStdString(request.path);
    if (isBookRequest(path))
        return answerFile(library.folder, library.formats, request, response, library.nameCodePage);
    response.status = 200;
    if (path == OpdsCoverPath || path == OpdsThumbnailPath) {
        const QByteArray picture =
            opdsPicture(library.folder, library.formats, library.nameCodePage,
                        QString::fromStdString(request.get_param_value("book")), path == OpdsThumbnailPath);
        const QByteArray type = pictureType(picture);
        if (type.isEmpty())
            response.status = 404;
        else
            response.set_content(picture.toStdString(), type.toStdString());
    } else if (const std::optional<OpdsPage> page =
                   opdsPageAt(path, QString::fromStdString(request.get_param_value("author")))) {
        const OpdsDocument feed = opdsFeed(library.folder, library.formats, library.nameCodePage, *page);
        response.set_content(feed.body.toStdString(), feed.contentType);
    } else {
        response.set_content(LibraryPage(library.folder, library.formats, library.nameCodePage).toStdString(),
                             "text/html;Charset=UTF-8");
    }
}

QString listenedAddress(int socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char text[INET6_ADDRSTRLEN] = {};
    if (getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return {};
    const void *host = nullptr;
    if (address.ss_family == AF_INET)
        host = &reinterpret_cast<const sockaddr_in *>(&address)->sin_addr;
    else if (address.ss_family == AF_INET6)
        host = &reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_addr;
    if (!host || !inet_ntop(address.ss_family, host, text, sizeof text))
        return {};
    return QString::fromLatin1(text);
}

} // namespace

struct WifiServer::Running {
    explicit Running(const WifiServerOptions &options)
        : server(options)
    {
    }

    GuardedHttpServer server;
    std::thread thread;
    std::atomic<bool> ended = false;
    int port = 0;
    int listenSocket = -1;
};

WifiServer::WifiServer() = default;

WifiServer::~WifiServer() { stop(); }

QString WifiServer::start(const QString &folder, int port, const QString &host)
{
    stop();
    if (port < 0 || port > 65535)
        return QStringLiteral("端口 %1 无效。").arg(port);

    auto running = std::make_unique<Running>(m_options);
    Running &state = *running;
    state.server.set_socket_options([&state](int socket) {
        serverSocketOptions(socket);
        state.listenSocket = socket;
    });
    const SharedLibrary library{folder, BookFormats{m_options.shareEpub}, m_options.nameCodePage};
    state.server.set_pre_routing_handler([library](const httplib::Request &request, httplib::Response &response) {
        if (request.method != "GET" && request.method != "HEAD") {
            // Answered before any body is read: a PUT without one must not wait for it. What
            // it sent is unread, so the connection ends with the answer.
            response.status = 405;
            response.set_header("Allow", "GET, HEAD");
            response.set_header("Connection", "close");
            response.set_content("Method Not Allowed\n", "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        answerRequest(library, request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    state.server.set_error_handler(
        httplib::Server::HandlerWithResponse([library](const httplib::Request &request, httplib::Response &response) {
            // The library refuses a Range header it cannot parse (another unit, an inverted range)
            // before any handler runs, with a bare 416. The download route judges it instead.
            if (response.status != 416 || response.has_header("Content-Range"))
                return httplib::Server::HandlerResponse::Unhandled;
            // The library left what it parsed of the header behind and would cut the answer to it.
            // The request is its own non-const object; it is only handed to us as const.
            const_cast<httplib::Request &>(request).ranges.clear();
            answerRequest(library, request, response);
            return httplib::Server::HandlerResponse::Handled;
        }));

    QString failure;
    state.port = bindPort(state.server, host.toStdString(), port, failure);
    if (state.port < 0)
        return failure;
    // The library listens with a backlog of 5: a burst of new connections (every request opens
    // one) would overflow it and wait a second for the retried SYN.
    listen(state.listenSocket, SOMAXCONN);

    state.thread = std::thread([&state] {
        state.server.listen_after_bind();
        state.ended = true;
    });
    // stop() only reaches a server that has begun listening.
    while (!state.server.is_running() && !state.ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_running = std::move(running);
    if (state.ended) {
        stop();
        return QStringLiteral("无法在端口 %1 上启动服务。").arg(port);
    }
    return {};
}

void WifiServer::stop()
{
    if (!m_running)
        return;
    m_running->server.closeConnections();
    m_running->server.stop();
    m_running->thread.join();
    m_running.reset();
}

int WifiServer::port() const { return m_running ? m_running->port : 0; }

QString WifiServer::address() const { return m_running ? listenedAddress(m_running->listenSocket) : QString(); }
