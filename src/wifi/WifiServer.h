#pragma once

// The LAN book server: lists the books of a folder and serves them to devices on the network.

#include <QString>

#include <memory>

class WifiServer {
public:
    WifiServer();
    ~WifiServer();
    WifiServer(const WifiServer &) = delete;
    WifiServer &operator=(const WifiServer &) = delete;

    // (Re)starts serving folder on port of host ("0.0.0.0": every interface). Port 0 takes any
    // free port; a port we lack the privileges for falls back to 8080, then to any free port.
    // Answers an empty text, or why nothing listens.
    QString start(const QString &folder, int port, const QString &host = QStringLiteral("0.0.0.0"));
    // Ends every open connection; afterwards nothing listens on the port.
    void stop();

    bool isRunning() const { return m_running != nullptr; }
    // The port actually listened on, 0 when stopped.
    int port() const;

private:
    struct Running;
    std::unique_ptr<Running> m_running;
};
