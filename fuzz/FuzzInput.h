#pragma once

// Turns a fuzzer's bytes into the inputs of one target: a leading byte that picks an option,
// and the rest split at the first NUL into two parts.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_bytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)))
    {
    }
    // The first byte (0 when there is none); the rest follows it.
    uint8_t choice() const { return m_bytes.isEmpty() ? 0 : uint8_t(m_bytes[0]); }
    QByteArray rest() const { return m_bytes.mid(1); }
    QByteArray all() const { return m_bytes; }
    // rest() before and after its first NUL; the second part is empty when there is none.
    QByteArray firstPart() const
    {
        const QByteArray tail = rest();
        const qsizetype nul = tail.indexOf('\0');
        return nul < 0 ? tail : tail.left(nul);
    }
    QByteArray secondPart() const
    {
        const QByteArray tail = rest();
        const qsizetype nul = tail.indexOf('\0');
        return nul < 0 ? QByteArray() : tail.mid(nul + 1);
    }

private:
    QByteArray m_bytes;
};
