#include "text/TextFileCheck.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint64 sampleBytes = 64 * 1024;
// A few stray control characters (a form feed, a lone NUL) do not make a novel binary.
constexpr qsizetype tolerated = 4;

enum class View : std::uint8_t {
    Bytes,
    Utf16LE,
    Utf16BE
};

bool isControl(unsigned unit) { return unit < 0x20 && unit != '\t' && unit != '\r' && unit != '\n'; }

// The share of units that no text has, counted over the sample read as 8-bit text or as
// UTF-16. Binary data read as UTF-16 shows NUL units, lone surrogates and private-use
// characters, which a UTF-16 text does not.
double strangeShare(const QByteArray &sample, View view)
{
    qsizetype count = 0;
    qsizetype strange = 0;
    if (view == View::Bytes) {
        count = sample.size();
        for (const char byte : sample)
            strange += isControl(static_cast<unsigned char>(byte)) ? 1 : 0;
    } else {
        const auto *data = reinterpret_cast<const uchar *>(sample.constData());
        count = sample.size() / 2;
        bool afterHighSurrogate = false;
        for (qsizetype i = 0; i < count; ++i) {
            const unsigned unit = view == View::Utf16LE ? qFromLittleEndian<quint16>(data + 2 * i)
                                                        : qFromBigEndian<quint16>(data + 2 * i);
            const bool high = unit >= 0xD800 && unit < 0xDC00;
            const bool low = unit >= 0xDC00 && unit < 0xE000;
            const bool privateUse = unit >= 0xE000 && unit < 0xF900;
            strange += isControl(unit) || privateUse || unit >= 0xFFFE || (low && !afterHighSurrogate)
                    || (afterHighSurrogate && !low)
                ? 1
                : 0;
            afterHighSurrogate = high;
        }
    }
    if (count == 0 || strange <= tolerated)
        return 0;
    return double(strange) / double(count);
}

} // namespace

std::optional<LoadMode> textFileRefusal(QIODevice &input)
{
    const QByteArray sample = input.peek(sampleBytes);
    const qsizetype mark = sample.startsWith("\xEF\xBB\xBF")             ? 3
        : sample.startsWith("\xFF\xFE") || sample.startsWith("\xFE\xFF") ? 2
                                                                         : 0;
    if (sample.size() == mark)
        return LoadMode::Empty;

    // A byte-order mark names the view; otherwise the text may be 8-bit or UTF-16 of either
    // order, and it is text when one of them reads like text.
    double share = 0;
    if (sample.startsWith("\xFF\xFE"))
        share = strangeShare(sample, View::Utf16LE);
    else if (sample.startsWith("\xFE\xFF"))
        share = strangeShare(sample, View::Utf16BE);
    else
        share = std::min({strangeShare(sample, View::Bytes), strangeShare(sample, View::Utf16LE),
                          strangeShare(sample, View::Utf16BE)});
    return share > 0.02 ? std::optional(LoadMode::NotText) : std::nullopt;
}
