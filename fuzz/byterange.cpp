// The Range header of a download: whatever it says, a planned part lies inside the file.

#include "FuzzInput.h"
#include "wifi/ByteRange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QByteArray header = input.rest();
    for (const qint64 fileSize : {qint64(0), qint64(1), qint64(input.choice()) * 977, qint64(1) << 40}) {
        const ByteRange range = planByteRange(std::string_view(header.constData(), size_t(header.size())), fileSize);
        if (range.kind == ByteRange::Part
            && (range.offset < 0 || range.length <= 0 || range.offset + range.length > fileSize))
            __builtin_trap();
    }
    return 0;
}
