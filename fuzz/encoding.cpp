// Automatic encoding detection on any bytes, then the reading of a UTF-8 text line by line
// with lines in the other code page, and the warning that names them.

#include "FuzzInput.h"
#include "text/DecodingCheck.h"
#include "text/TextDecoder.h"
#include "text/TextLoader.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QByteArray bytes = input.rest();
    TextLines detected;
    GetTxtEncoding(bytes, detected, QStringLiteral("GB18030"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    OtherEncodingLines other;
    const TextLines lines = readLines(buffer, LoadMode::UTF8, input.choice() & 1 ? QStringLiteral("BIG5") : QStringLiteral("GB18030"), {}, &other);
    decodingWarning(lines, other);
    return 0;
}
