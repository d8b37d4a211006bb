// Decoding of the data folder's files, shared by both backends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Pictures larger than this on either side are refused before any pixel is allocated.
constexpr int32_t MaxImageSide = 8192;

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, rows top to bottom, colour premultiplied by alpha
};

// PNG or JPEG from a file or from memory; nothing on any failure.
std::optional<DecodedImage> DecodeImageFile(const std::string& fullPath);
std::optional<DecodedImage> DecodeImageMemory(const uint8_t* bytes, size_t size);
// The same with a say before any pixel is decoded: admit gets the size the picture's header gives, and
// nothing is decoded when it answers false.
using ImageAdmission = std::function<bool(int32_t width, int32_t height)>;
std::optional<DecodedImage> DecodeImageFile(const std::string& fullPath, const ImageAdmission& admit);

struct DecodedSound {
    int32_t sampleRate = 0;
    int32_t channels = 0;          // 1 or 2
    std::vector<int16_t> samples;  // interleaved frames
};

// RIFF WAVE from a file or from memory; nothing on any failure (also for an empty sound).
std::optional<DecodedSound> DecodeSoundFile(const std::string& fullPath);
std::optional<DecodedSound> DecodeSoundMemory(const uint8_t* bytes, size_t size);
