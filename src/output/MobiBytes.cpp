/*
 * Big-endian append helpers, plus the two variable-width integer encodings. Both encodings come
 * from the same seven-bit groups and differ only in which byte carries the 0x80 stop bit.
 */
#include "output/MobiBytes.h"

namespace {

// The 7-bit groups of value, most significant first; always at least one.
QByteArray sevenBitGroups(uint32_t value)
{
    QByteArray groups;
    do {
        // For 300 the groups are 0x02, 0x2C; forward gives 0x02 0xAC and backward gives 0x82 0x2C.
        groups.prepend(char(value & 0x7F));
        value >>= 7;
    } while (value != 0);
    return groups;
}

} // namespace

void appendU8(QByteArray &out, uint32_t value) { out.append(char(value & 0xFF)); }

void appendU16(QByteArray &out, uint32_t value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void appendU32(QByteArray &out, uint32_t value)
{
    // High half first, so the bytes come out big-endian.
    appendU16(out, value >> 16);
    appendU16(out, value);
}

void padToFour(QByteArray &out)
{
    while (out.size() % 4 != 0)
        out.append('\0');
}

QByteArray forwardVwi(uint32_t value)
{
    QByteArray groups = sevenBitGroups(value);
    groups.back() = char(groups.back() | 0x80);
    return groups;
}

QByteArray backwardVwi(uint32_t value)
{
    QByteArray groups = sevenBitGroups(value);
    groups.front() = char(groups.front() | 0x80);
    return groups;
}
