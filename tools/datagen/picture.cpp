/*
 * Holds the colour arithmetic and the pixel store that the drawing code paints into. Colours stay
 * premultiplied by alpha from Over through Shrunk, which lets layers be added and averaged
 * directly. Only on saving do they become bytes: PNG gets the alpha divided out again, JPEG takes
 * the premultiplied values as they are.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Hex(uint32_t rrggbb) {
    return {static_cast<float>((rrggbb >> 16) & 0xFF) / 255.0f, static_cast<float>((rrggbb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rrggbb & 0xFF) / 255.0f};
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float SmoothStep(float edge0, float edge1, float v) {
    // The edges must differ, but edge0 may be the larger, which gives a falling curve.
    float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

void Picture::Over(int32_t x, int32_t y, Rgb colour, float alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0.0f) return;
    alpha = std::min(alpha, 1.0f);
    float* p = At(x, y);
    float keep = 1.0f - alpha;
    // White at alpha 0.5 on an empty pixel stores 0.5 in all four channels; a second such layer
    // brings them to 0.75.
    p[0] = colour.r * alpha + p[0] * keep;
    p[1] = colour.g * alpha + p[1] * keep;
    p[2] = colour.b * alpha + p[2] * keep;
    p[3] = alpha + p[3] * keep;
}

Picture Picture::Shrunk(int32_t factor) const {
    // Division rounds down, so columns or rows that do not fill a whole block are dropped: 65 wide
    // at factor 2 gives 32.
    Picture out(width / factor, height / factor);
    float norm = 1.0f / static_cast<float>(factor * factor);
    for (int32_t y = 0; y < out.height; ++y) {
        for (int32_t x = 0; x < out.width; ++x) {
            float* o = out.At(x, y);
            for (int32_t dy = 0; dy < factor; ++dy) {
                for (int32_t dx = 0; dx < factor; ++dx) {
                    const float* p = At(x * factor + dx, y * factor + dy);
                    // Averaging premultiplied values keeps empty pixels from darkening the edge:
                    // one white pixel among four gives colour 0.25 at alpha 0.25, which is still
                    // white.
                    for (int32_t c = 0; c < 4; ++c) o[c] += p[c];
                }
            }
            for (int32_t c = 0; c < 4; ++c) o[c] *= norm;
        }
    }
    return out;
}

namespace {

// Clamping comes before the cast, as highlights may exceed 1; 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

std::vector<uint8_t> StraightRgba(const Picture& picture) {
    std::vector<uint8_t> bytes(picture.rgba.size());
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        float a = Clamp01(picture.rgba[i + 3]);
        // Fully transparent pixels have no colour to recover and are written as zeros.
        float inv = a > 0.0f ? 1.0f / a : 0.0f;
        for (size_t c = 0; c < 3; ++c) bytes[i + c] = a > 0.0f ? Byte(picture.rgba[i + c] * inv) : 0;
        bytes[i + 3] = Byte(a);
    }
    return bytes;
}

bool SavePng(const Picture& picture, const std::string& path) {
    std::vector<uint8_t> bytes = StraightRgba(picture);
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, bytes.data(), picture.width * 4) != 0;
}

bool SaveJpeg(const Picture& picture, const std::string& path) {
    std::vector<uint8_t> bytes(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0, j = 0; i < picture.rgba.size(); i += 4, j += 3) {
        for (size_t c = 0; c < 3; ++c) bytes[j + c] = Byte(picture.rgba[i + c]);   // premultiplied = over black
    }
    // The last argument is the JPEG quality, on a scale of 1 to 100.
    return stbi_write_jpg(path.c_str(), picture.width, picture.height, 3, bytes.data(), 92) != 0;
}
