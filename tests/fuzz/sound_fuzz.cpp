// Feeds arbitrary bytes to the sound loader, the way a damaged or hostile data file would reach it.
#include <cstddef>
#include <cstdint>

#include "platform/core/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto sound = DecodeSoundMemory(data, size);
    if (sound) {
        // A sound that loads holds whole frames of one or two channels at a usable rate.
        if ((sound->channels != 1 && sound->channels != 2) || sound->sampleRate <= 0 || sound->samples.empty() ||
            sound->samples.size() % static_cast<size_t>(sound->channels) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
