// The runtime operations both backends share (PrintLine is the backend's own). The generator is PCG32
// (XSH RR, 64-bit state), chosen for a small state and a well-tested output.
#include "platform/runtime.h"

#include <cmath>
#include <cstdint>

#include "platform/core/utf8.h"

namespace {

constexpr uint64_t PcgMultiplier = 6364136223846793005ULL;
constexpr uint64_t PcgIncrement = 1442695040888963407ULL;

uint64_t gRandomState = 0x853C49E6748FEA9BULL;

uint32_t NextRandom() {
    const uint64_t old = gRandomState;
    gRandomState = old * PcgMultiplier + PcgIncrement;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

}  // namespace

void RandomSeed(int32_t seed) {
    gRandomState = 0;
    NextRandom();
    gRandomState += static_cast<uint64_t>(static_cast<int64_t>(seed));
    NextRandom();
}

float RandomUnit() {
    // The top 24 bits: every value is exact in a float and the largest is 1 - 2^-24, below 1.
    return static_cast<float>(NextRandom() >> 8) * (1.0f / 16777216.0f);
}

float RandomUpTo(float high) { return RandomBetween(0.0f, high); }

float RandomBetween(float low, float high) {
    if (!(low < high)) {
        return low;
    }
    const float value = low + RandomUnit() * (high - low);
    // Near high the sum can round up onto high itself (or overflow for huge ranges): the range stays open.
    if (!(value < high)) {
        return std::nextafter(high, low);
    }
    return value;
}

float AbsoluteValue(float value) { return std::fabs(value); }

std::string StringFromInt(int32_t value) { return std::to_string(value); }

std::string StringConcat(const std::string& first, const std::string& second) { return first + second; }

bool StringEquals(const std::string& first, const std::string& second) { return first == second; }

int32_t StringLength(const std::string& text) { return static_cast<int32_t>(CodePointCount(text)); }
