// TrueType text rasterised to a coverage mask, from the DejaVu fonts the build machine has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

// Coverage 0 to 1 per pixel, rows top to bottom.
struct Mask {
    int32_t width = 0;
    int32_t height = 0;
    float baseline = 0.0f;   // row of the text's baseline
    std::vector<float> cover;
    float At(int32_t x, int32_t y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : cover[static_cast<size_t>(y) * width + x];
    }
};

struct InkBox {
    int32_t left, top, right, bottom;   // inclusive; right < left when there is no ink
};
InkBox InkBounds(const Mask& mask);
// The part of the mask from (left, top), `width` by `height`, empty beyond its edges.
Mask Crop(const Mask& mask, int32_t left, int32_t top, int32_t width, int32_t height);

class TrueTypeFont {
public:
    TrueTypeFont() = default;
    // The font's tables point into its own bytes: it may move but not be copied.
    TrueTypeFont(TrueTypeFont&&) = default;
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;
    // One of the DejaVu files by name, e.g. "DejaVuSans-Bold.ttf"; nothing if it cannot be read.
    static std::optional<TrueTypeFont> Open(const std::string& fileName);
    // Opened once and kept; a font the generator cannot do without, so it exits with a message if unreadable.
    static const TrueTypeFont& Require(const std::string& fileName);

    // The text on one line at the given pixel size (em height), with room around it.
    Mask RenderLine(const std::string& text, float pixelSize) const;
    // One character placed with its baseline at `baseline` and its advance centred in a cell.
    Mask RenderInCell(int32_t codepoint, float pixelSize, int32_t cellWidth, int32_t cellHeight, float baseline) const;

private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
};
