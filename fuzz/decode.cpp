// Decoding in every mode, whole and slice by slice, and the line split.

#include "FuzzInput.h"
#include "text/TextDecoder.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    static const LoadMode modes[]{LoadMode::Ansi, LoadMode::UTF8, LoadMode::Unicode, LoadMode::BigEndianUnicode};
    const LoadMode mode = modes[input.choice() % 4];
    const QByteArray bytes = input.rest();
    splitLines(decodeText(bytes, mode));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    readLines(buffer, mode, QStringLiteral("GB18030"));
    return 0;
}
