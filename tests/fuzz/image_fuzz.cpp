// Feeds arbitrary bytes to the picture loader, the way a damaged or hostile data file would reach it.
#include <cstddef>
#include <cstdint>

#include "platform/core/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto image = DecodeImageMemory(data, size);
    if (image) {
        // A picture that loads must be within the bound and hold exactly its pixels.
        if (image->width <= 0 || image->height <= 0 || image->width > MaxImageSide || image->height > MaxImageSide ||
            image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
