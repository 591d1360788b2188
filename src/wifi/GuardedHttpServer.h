#pragma once

// The HTTP library's server with a connection model that cannot be stalled: each connection
// has its own thread, a request must arrive in full within a time limit, writes time out when
// the reader takes nothing, and beyond the connection limit a visitor gets a 503 at once,
// answered by the accepting thread itself.

#include "wifi/WifiServer.h"

#include <httplib.h>

#include <mutex>
#include <set>

class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(const WifiServerOptions &options);

    // Ends every open connection at once; connections accepted later are closed unanswered.
    void closeConnections();

private:
    bool process_and_close_socket(socket_t socket) override;
    // Registers a connection that holds a place, so that closeConnections() reaches it; false
    // once the server is closing.
    bool track(int socket);
    void untrack(int socket);

    const WifiServerOptions m_options;
    std::mutex m_mutex;
    std::set<int> m_open;
    bool m_closing = false;
};
