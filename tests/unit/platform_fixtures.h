// Small files for the framework's tests, written at test time into a temporary data folder: pictures, sounds
// and a bitmap font of known sizes, and the raw bytes of such files for the decoders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A PNG of w x h pixels, each with the colour given (red, green, blue, alpha).
Bytes PngBytes(int32_t w, int32_t h, const std::vector<uint8_t>& rgba = {255, 255, 255, 255});
Bytes JpegBytes(int32_t w, int32_t h);
Bytes BmpBytes(int32_t w, int32_t h);
// A RIFF WAVE file of 16-bit PCM.
Bytes WavBytes(int32_t sampleRate, int32_t channels, const std::vector<int16_t>& samples);
// A sound file written by libsndfile in the given format (SF_FORMAT_* major | subtype), of `frames` silent frames,
// or of these interleaved samples (full scale 1.0).
Bytes SoundFileBytes(int format, int32_t sampleRate, int32_t channels, int32_t frames);
Bytes SoundFileBytes(int format, int32_t sampleRate, int32_t channels, const std::vector<float>& samples);

// A temporary folder that is removed again with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return root_.string(); }
    // Writes the file (making its folders) and gives its full path.
    std::string Write(const std::string& relative, const Bytes& bytes) const;

private:
    std::filesystem::path root_;
};

// The font picture: one row of 96 cells of cellWidth x cellHeight.
Bytes FontPngBytes(int32_t cellWidth, int32_t cellHeight);
