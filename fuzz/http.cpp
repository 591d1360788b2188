// The book server's request parsing and routing, the OPDS feed and the downloads among them:
// the input is sent as it stands over a connection to a server sharing a small folder, and
// the answer read until the server ends the connection.

#include "FuzzInput.h"
#include "wifi/WifiServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

struct SharedFolder {
    SharedFolder()
    {
        for (const QString &name : {QStringLiteral("甲.epub"), QStringLiteral("b.mobi"), QStringLiteral("c.azw3")}) {
            QFile book(QDir(folder.path()).filePath(name));
            if (!book.open(QIODevice::WriteOnly) || book.write("PK\x03\x04 book") < 0)
                std::abort();
        }
        if (!server.start(folder.path(), 0, QStringLiteral("127.0.0.1")).isEmpty())
            std::abort();
    }
    QTemporaryDir folder;
    WifiServer server;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SharedFolder shared;
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(shared.server.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        (void)::send(client, data, size, MSG_NOSIGNAL);
        ::shutdown(client, SHUT_WR);
        char answer[65536];
        pollfd waiting{client, POLLIN, 0};
        while (::poll(&waiting, 1, 2000) > 0 && ::recv(client, answer, sizeof answer, 0) > 0) { }
    }
    ::close(client);
    return 0;
}
