#pragma once

// The LAN book server: lists the books of a folder and serves them to devices on the network.

#include "wifi/BookListing.h"

#include <QString>

#include <chrono>
#include <memory>

struct WifiServerOptions {
    // Also offer .epub files (settings section WIFI, key ShareEpub).
    bool shareEpub = false;
    // Open connections served at once; beyond it a visitor gets 503 at once. Each download
    // holds a file and a socket, so this stays well below the usual limit of 1024 descriptors.
    int maxConnections = 384;
    // From accepting a connection until its request has arrived in full.
    std::chrono::milliseconds requestTimeout{10000};
    // A download whose reader takes nothing for this long is ended; the device can resume it.
    std::chrono::milliseconds writeTimeout{30000};
    // The code page of stored file names that are no UTF-8 (the ANSI code page).
    QString nameCodePage = DefaultNameCodePage;
};

class WifiServer {
public:
    WifiServer();
    ~WifiServer();
    WifiServer(const WifiServer &) = delete;
    WifiServer &operator=(const WifiServer &) = delete;

    // Takes effect at the next start().
    void setOptions(const WifiServerOptions &options) { m_options = options; }
    const WifiServerOptions &options() const { return m_options; }

    // (Re)starts serving folder on port of host ("0.0.0.0": every interface). Port 0 takes any
    // free port; a port we lack the privileges for falls back to 8080, then to any free port.
    // Answers an empty text, or why nothing listens.
    QString start(const QString &folder, int port, const QString &host = QStringLiteral("0.0.0.0"));
    // Ends every open connection; afterwards nothing listens on the port.
    void stop();

    bool isRunning() const { return m_running != nullptr; }
    // The port actually listened on, 0 when stopped.
    int port() const;
    // The address actually listened on ("0.0.0.0" for every interface), empty when stopped.
    QString address() const;

private:
    struct Running;
    WifiServerOptions m_options;
    std::unique_ptr<Running> m_running;
};
