/*
 * Builds mail header texts from outside text by first dropping control and separator characters,
 * then either passing printable ASCII through or encoding it. encodedWords makes Base64 encoded
 * words joined by folds. attachmentDisposition gives RFC 2231 percent-encoded sections, plus
 * encodedWords in the plain parameter as a fallback. Every fold is CRLF followed by a space, so a
 * long value goes on over continuation lines of the same header. escapedControlCharacters keeps
 * control characters but shows them as escapes instead of removing them.
 */
#include "net/MailHeaders.h"

#include <QList>

#include <algorithm>

namespace {

// Covers C0 controls, DEL, C1 controls and the separators U+2028 and U+2029; tab and line feed
// count as controls too.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

// Characters of a file name that may stand in a quoted parameter as they are.
bool isPlainNameCharacter(char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

// RFC 2231 attribute characters: everything else is percent-encoded.
bool isAttributeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArrayView("!#$&+-.^_`|~").contains(c);
}

// Lines that hold encoded words stay within 76 characters, a parameter's name and quotes
// included; sections of an RFC 2231 value likewise.
constexpr qsizetype encodedWordLength = 64;
constexpr qsizetype sectionLength = 50;
const QByteArray fold = "\r\n ";

} // namespace

QString withoutControlCharacters(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    // Walking code points rather than UTF-16 units keeps a surrogate pair whole, so a kept
    // character is never half a pair.
    for (const char32_t c : text.toUcs4()) {
        if (!isControl(c))
            kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

QByteArray encodedWords(const QString &text)
{
    const QByteArray open = "=?UTF-8?B?";
    const QByteArray close = "?=";
    // Base64 of n bytes takes 4 * ceil(n / 3) characters.
    const qsizetype maxBytes = (encodedWordLength - open.size() - close.size()) / 4 * 3;
    QList<QByteArray> words;
    QByteArray chunk;
    // A chunk closes before the code point that would overflow it, so a multi-byte UTF-8 sequence
    // never straddles two words.
    for (const char32_t c : withoutControlCharacters(text).toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (chunk.size() + bytes.size() > maxBytes) {
            words.append(open + chunk.toBase64() + close);
            chunk.clear();
        }
        chunk += bytes;
    }
    // Empty text still yields one word, with nothing between its markers.
    if (!chunk.isEmpty() || words.isEmpty())
        words.append(open + chunk.toBase64() + close);
    return words.join(fold);
}

QByteArray attachmentDisposition(const QString &fileName)
{
    const QByteArray name = withoutControlCharacters(fileName).toUtf8();
    // An empty name passes this test and gives filename="".
    if (std::all_of(name.cbegin(), name.cend(), isPlainNameCharacter) && name.size() <= sectionLength)
        return "Content-Disposition: attachment;" + fold + "filename=\"" + name + '"';

    QByteArray encoded;
    for (const char c : name) {
        if (isAttributeCharacter(c))
            encoded += c;
        else
            encoded += '%' + QByteArray(1, c).toHex().toUpper();
    }
    QByteArray header = "Content-Disposition: attachment";
    // Sections end between escapes, never inside one.
    int section = 0;
    qsizetype at = 0;
    while (at < encoded.size()) {
        qsizetype end = std::min(at + sectionLength, encoded.size());
        // '%' is never an attribute character, so every '%' in encoded begins a three-character
        // escape; backing off by one or two keeps it whole. Example: if encoded[48] is '%', the
        // section ends at 48 and the escape opens the next section.
        if (end < encoded.size() && encoded[end - 1] == '%')
            end -= 1;
        else if (end < encoded.size() && encoded[end - 2] == '%')
            end -= 2;
        header += ";" + fold + "filename*" + QByteArray::number(section) + "*="
            + (section == 0 ? "UTF-8''" : "") + encoded.sliced(at, end - at);
        ++section;
        at = end;
    }
    // The unfiltered name is passed, since encodedWords drops its control characters itself.
    return header + ";" + fold + "filename=\"" + encodedWords(fileName) + '"';
}

QString escapedControlCharacters(const QString &text)
{
    QString shown;
    for (const char32_t c : text.toUcs4()) {
        if (!isControl(c))
            shown += QString::fromUcs4(&c, 1);
        else if (c == '\n')
            shown += QStringLiteral("\\n");
        else if (c == '\r')
            shown += QStringLiteral("\\r");
        else if (c == '\t')
            shown += QStringLiteral("\\t");
        else if (c < 0x100)
            shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return shown;
}
