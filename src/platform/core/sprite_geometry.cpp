/*
 * Turns drawing parameters into screen corners, text origins and font cells by plain arithmetic,
 * with no state kept between calls. Corners stay fractional, while text origins are cut to whole
 * pixels.
 */
#include "platform/core/sprite_geometry.h"

#include <cmath>
#include <limits>

namespace {

constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;

// Truncation toward zero that stays defined for positions beyond the Int range.
int32_t TruncateToInt(float value) {
    // Only NaN differs from itself; it would fail both range tests below and reach the cast, which
    // is undefined for it.
    if (!(value == value)) {
        return 0;
    }
    // As a float this literal is 2147483648, so whatever passes both tests fits the cast.
    if (value >= 2147483647.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

Quad TransformedQuad(float w, float h, float pivotX, float pivotY, float x, float y, float rotationDegrees,
                     float scaleX, float scaleY) {
    const float radians = rotationDegrees * DegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const std::array<Corner, 4> local = {{{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}}};
    Quad quad{};
    for (size_t i = 0; i < local.size(); ++i) {
        const float dx = (local[i].x - pivotX) * scaleX;
        const float dy = (local[i].y - pivotY) * scaleY;
        // With y growing downwards, an anticlockwise turn on screen takes +x towards -y.
        quad[i] = {x + (dx * c + dy * s), y + (dy * c - dx * s)};
    }
    return quad;
}

Quad RectangleQuad(float x, float y, float w, float h) {
    return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}

TextOrigin AlignText(float textWidth, float lineHeight, int32_t x, int32_t y, float alignX, float alignY) {
    return {TruncateToInt(static_cast<float>(x) - textWidth * alignX),
            TruncateToInt(static_cast<float>(y) - lineHeight * alignY)};
}

int32_t FontCellOf(char32_t character) {
    constexpr char32_t First = 32;
    constexpr char32_t Last = 127;
    return character >= First && character <= Last ? static_cast<int32_t>(character - First) : 0;
}
