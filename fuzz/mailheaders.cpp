// Mail header texts made from outside text (a file's name, a title): whatever the text, every
// line break they hold is a fold (CR LF and a space), and no line of encoded words is long.

#include "FuzzInput.h"
#include "net/MailHeaders.h"

#include <QList>

#include <cstdlib>

namespace {

void checkFolded(const QByteArray &header)
{
    for (qsizetype i = 0; i < header.size(); ++i) {
        const char c = header[i];
        if (c == '\n' && (i == 0 || header[i - 1] != '\r'))
            std::abort();
        if (c == '\r' && header.mid(i, 3) != "\r\n ")
            std::abort();
    }
    for (const QByteArray &line : header.split('\n')) {
        if (line.size() > 77)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QString text = QString::fromUtf8(input.rest());
    checkFolded("Subject: " + encodedWords(text));
    checkFolded(attachmentDisposition(text));
    const QString shown = escapedControlCharacters(text);
    if (shown.contains(QLatin1Char('\x1b')) || shown.contains(QLatin1Char('\r')) || shown.contains(QLatin1Char('\n')))
        std::abort();
    return 0;
}
