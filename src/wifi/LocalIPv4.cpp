/*
 * Finds the machine's address on the local network by walking the system's interface list. It then
 * joins an address with a port into the host part of a URL.
 */
#include "wifi/LocalIPv4.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <memory>

QString LocalIPv4()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(list, &freeifaddrs);
    QString address;
    // The loop ends at the first entry whose address formats. Entries without an address, which
    // some interfaces have, are skipped before they are read.
    for (const ifaddrs *entry = interfaces.get(); entry && address.isEmpty(); entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP)
            || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text))
            address = QString::fromLatin1(text);
    }
    return address;
}

QString wifiAddress(const QString &ip, int port)
{
    // An IPv6 address goes in brackets, or its colons would read as the port's.
    const QString host = ip.contains(QLatin1Char(':')) ? QLatin1Char('[') + ip + QLatin1Char(']') : ip;
    return port == 80 ? host : host + QLatin1Char(':') + QString::number(port);
}
