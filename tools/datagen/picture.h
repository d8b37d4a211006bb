// A picture being made: premultiplied RGBA in floats, written out as PNG (with alpha) or JPEG (on black).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    float r, g, b;   // 0 to 1
};
Rgb operator+(Rgb a, Rgb b);
Rgb operator*(Rgb a, float k);
Rgb operator*(Rgb a, Rgb b);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Hex(uint32_t rrggbb);

float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> rgba;   // premultiplied, rows top to bottom

    Picture(int32_t w, int32_t h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0.0f) {}
    float* At(int32_t x, int32_t y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const float* At(int32_t x, int32_t y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Lays colour with the given coverage over the pixel (outside the picture: nothing).
    void Over(int32_t x, int32_t y, Rgb colour, float alpha);
    // Each factor x factor block averaged into one pixel: drawing large and shrinking smooths small sprites.
    Picture Shrunk(int32_t factor) const;
};

// 8-bit RGBA with straight alpha, as the files hold it.
std::vector<uint8_t> StraightRgba(const Picture& picture);
bool SavePng(const Picture& picture, const std::string& path);
// JPEG has no alpha: the picture is laid on black, the colour of the play field behind it.
bool SaveJpeg(const Picture& picture, const std::string& path);
