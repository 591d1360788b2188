#pragma once

#include <QString>

// The first IPv4 address of an interface that is up and not loopback, dotted decimal; empty
// when there is none. (The host name often resolves to 127.0.1.1, which no phone can reach.)
QString LocalIPv4();

// What a device's browser must be given: the address, with ":" and the port unless it is 80.
QString wifiAddress(const QString &ip, int port);
