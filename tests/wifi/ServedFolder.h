#pragma once

// A temporary folder served by a WifiServer on a free port of 127.0.0.1, and clients for it.

#include "TestSupport.h"
#include "wifi/WifiServer.h"

#include <chrono>
#include <httplib.h>
#include <string>

class ServedFolder {
public:
    explicit ServedFolder(const WifiServerOptions &options = {});
    const TempFolder &folder() const { return m_folder; }
    WifiServer &server() { return m_server; }
    // Sends GET with the path exactly as given (no encoding by the client).
    httplib::Result get(const std::string &path, const httplib::Headers &headers = {}) const;

private:
    TempFolder m_folder;
    WifiServer m_server;
};

// The status line and headers exactly as sent (the client would percent-decode header values).
std::string rawHead(int port, const std::string &path);

// Whether anything accepts connections on the port of 127.0.0.1.
bool isListening(int port);

// A plain TCP connection to 127.0.0.1, for clients that misbehave on purpose.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool isOpen() const { return m_socket >= 0; }
    bool send(const std::string &bytes);
    // Reads until the server closes the connection, nothing arrives for quietFor or maxBytes
    // arrived; answers what arrived and whether the server closed it.
    struct Received {
        std::string bytes;
        bool closed = false;
    };
    Received receive(std::chrono::milliseconds quietFor, size_t maxBytes = size_t(64) * 1024 * 1024);

private:
    int m_socket = -1;
};
