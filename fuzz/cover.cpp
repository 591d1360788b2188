// Cover pictures from any source: decoded, scaled while decoding and fitted to the cover size.

#include "FuzzInput.h"
#include "cover/CoverDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    TRunPram run;
    decodeCoverPicture(input.all(), run);
    return 0;
}
