/*
 * Turns text into Base64 of its UTF-8 bytes, split into lines, and back again. Encoding uses
 * QByteArray::toBase64 and only adds the line breaks. Decoding is written by hand so that it can
 * skip every character outside the alphabet, padding and line breaks included.
 */
#include "text/Base64.h"

#include <QByteArray>

namespace {

constexpr qsizetype lineLength = 76;

// Gives the 6-bit value of an alphabet character, or -1 for anything else, "=" included, so
// DeBase64 skips it.
int sextet(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

} // namespace

QString EnBase64(const QString &text)
{
    const QByteArray encoded = text.toUtf8().toBase64();
    QString result;
    // Each full run of 76 characters gains two characters for CR LF.
    result.reserve(encoded.size() + encoded.size() / lineLength * 2);
    for (qsizetype start = 0; start < encoded.size(); start += lineLength) {
        const QByteArray run = encoded.mid(start, lineLength);
        result.append(QLatin1StringView(run));
        // Only a full run gets CR LF, so 100 encoded characters become 76, CR LF, then 24. A
        // length that is an exact multiple of 76 ends with CR LF.
        if (run.size() == lineLength)
            result.append(QLatin1StringView("\r\n"));
    }
    return result;
}

QString DeBase64(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (QChar c : text) {
        const int value = sextet(c.unicode());
        if (value < 0)
            continue;
        // The buffer only ever needs its lowest bits. A byte goes out once 8 bits are waiting, and
        // the fewer than 8 bits left at the end, which are padding, are dropped.
        buffer = (buffer << 6) | unsigned(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((buffer >> bits) & 0xFF));
        }
    }
    return QString::fromUtf8(bytes);
}
