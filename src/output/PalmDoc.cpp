/*
 * Compresses one text record in a single greedy pass. At each position it takes the longest
 * earlier match it finds, otherwise a space-plus-letter pair, then a plain byte, and finally adds
 * the byte to a literal run. Earlier positions are found through hash chains keyed on the next
 * three bytes: m_head holds the newest position for each key, and m_prev links each position to
 * the previous one with the same key. Every consumed position must go through remember so that
 * later matches can reach it. Output collects in a fixed buffer and is copied out at the end.
 */
#include "output/PalmDoc.h"

#include <array>
#include <cstdint>

namespace {

constexpr int maxDistance = 2047;
constexpr int minMatch = 3;
constexpr int maxMatch = 10;
// Candidates tried per position: enough for text, and keeps a record's work bounded.
constexpr int chainLimit = 24;
constexpr int hashBits = 12;

uint32_t hashAt(const uint8_t *p)
{
    const uint32_t key = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    // This is a multiplicative hash that keeps the top hashBits bits. Callers check that three
    // bytes remain before calling it.
    return (key * 2654435761u) >> (32 - hashBits);
}

// Bytes that stand for themselves; the others travel in counted runs of at most 8.
bool isPlainByte(uint8_t c) { return c == 0 || (c >= 0x09 && c <= 0x7F); }

class Compressor {
public:
    explicit Compressor(QByteArrayView record)
        : m_data(reinterpret_cast<const uint8_t *>(record.data()))
        , m_size(int(record.size()))
    {
        m_head.fill(-1);
    }

    QByteArray run()
    {
        int i = 0;
        while (i < m_size) {
            const auto [length, distance] = longestMatch(i);
            if (length >= minMatch) {
                flushRun();
                // Distance 100 and length 5 give 0x8322, written as 0x83 0x22. Because the
                // distance is at most 2047, the first byte stays within 0x80–0xBF, apart from the
                // space pairs' 0xC0–0xFF and the run counts 1–8, which isPlainByte keeps free.
                const uint32_t code = 0x8000u | (uint32_t(distance) << 3) | uint32_t(length - minMatch);
                put(char(code >> 8));
                put(char(code & 0xFF));
                remember(i, length);
                i += length;
                continue;
            }
            const uint8_t c = m_data[i];
            // A space followed by a byte from 0x40 to 0x7F becomes that byte with the high bit
            // set, so two bytes take one.
            if (c == ' ' && i + 1 < m_size && m_data[i + 1] >= 0x40 && m_data[i + 1] <= 0x7F) {
                flushRun();
                put(char(m_data[i + 1] ^ 0x80));
                remember(i, 2);
                i += 2;
            } else if (isPlainByte(c)) {
                flushRun();
                put(char(c));
                remember(i, 1);
                ++i;
            } else {
                m_run[m_runLength++] = c;
                if (m_runLength == int(m_run.size()))
                    flushRun();
                remember(i, 1);
                ++i;
            }
        }
        flushRun();
        return QByteArray(m_out.data(), m_outLength);
    }

private:
    struct Match {
        int length = 0;
        int distance = 0;
    };

    Match longestMatch(int i) const
    {
        Match best;
        if (i + minMatch > m_size)
            return best;
        const int limit = std::min(maxMatch, m_size - i);
        int candidate = m_head[hashAt(m_data + i)];
        for (int tries = 0; candidate >= 0 && tries < chainLimit; ++tries, candidate = m_prev[candidate]) {
            const int distance = i - candidate;
            // Chains run from newer to older positions, so once one candidate is too far away,
            // every later one is too.
            if (distance > maxDistance)
                break;
            // The copy must lie wholly before the current position.
            const int reach = std::min(limit, distance);
            int length = 0;
            while (length < reach && m_data[candidate + length] == m_data[i + length])
                ++length;
            if (length > best.length) {
                best = {length, distance};
                if (length == limit)
                    break;
            }
        }
        return best;
    }

    void remember(int from, int count)
    {
        for (int p = from; p < from + count && p + minMatch <= m_size; ++p) {
            const uint32_t h = hashAt(m_data + p);
            // An int16_t holds any position, because the assertion below keeps a record at 4096
            // bytes or fewer.
            m_prev[p] = int16_t(m_head[h]);
            m_head[h] = int16_t(p);
        }
    }

    void flushRun()
    {
        if (m_runLength == 0)
            return;
        put(char(m_runLength));
        for (int k = 0; k < m_runLength; ++k)
            put(char(m_run[k]));
        m_runLength = 0;
    }

    void put(char byte) { m_out[m_outLength++] = byte; }

    const uint8_t *m_data;
    int m_size;
    std::array<int16_t, 1 << hashBits> m_head;
    std::array<int16_t, 4096> m_prev{};
    std::array<uint8_t, 8> m_run{};
    int m_runLength = 0;
    // The most a record can grow to: every byte a run of its own behind a count byte.
    std::array<char, 2 * 4096> m_out;
    int m_outLength = 0;
};

} // namespace

QByteArray palmDocCompress(QByteArrayView record)
{
    Q_ASSERT(record.size() <= 4096);
    return Compressor(record).run();
}
