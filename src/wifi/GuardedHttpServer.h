#pragma once

// The HTTP library's server with a connection model that cannot be stalled: each connection
// has its own thread, a request must arrive in full within a time limit, writes time out when
// the reader takes nothing, and beyond the connection limit a visitor gets a quick 503 instead
// of a wait.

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
    enum class Admission {
        Admitted,
        Busy,
        Closing
    };

    bool process_and_close_socket(socket_t socket) override;
    Admission admit(int socket);
    void release(int socket);

    const WifiServerOptions m_options;
    std::mutex m_mutex;
    std::set<int> m_open;
    bool m_closing = false;
};
