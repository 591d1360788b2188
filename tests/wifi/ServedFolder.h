#pragma once

// A temporary folder served by a WifiServer on a free port of 127.0.0.1, and a client for it.

#include "TestSupport.h"
#include "wifi/WifiServer.h"

#include <httplib.h>
#include <string>

class ServedFolder {
public:
    ServedFolder();
    const TempFolder &folder() const { return m_folder; }
    WifiServer &server() { return m_server; }
    // Sends GET with the path exactly as given (no encoding by the client).
    httplib::Result get(const std::string &path) const;

private:
    TempFolder m_folder;
    WifiServer m_server;
};

// The status line and headers exactly as sent (the client would percent-decode header values).
std::string rawHead(int port, const std::string &path);

// Whether anything accepts connections on the port of 127.0.0.1.
bool isListening(int port);
