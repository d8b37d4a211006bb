// The screen corners of a drawn picture or rectangle, and the placement of text, computed the same way by
// both backends (the desktop one sends them to GL, the headless one logs them).
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Corner {
    float x;
    float y;
};
// Top-left, top-right, bottom-right, bottom-left of the unrotated picture.
using Quad = std::array<Corner, 4>;

// The picture's frame of w x h with its pivot on (x, y), scaled about the pivot and turned anticlockwise on
// screen (y grows downwards) by rotationDegrees.
Quad TransformedQuad(float w, float h, float pivotX, float pivotY, float x, float y, float rotationDegrees,
                     float scaleX, float scaleY);
Quad RectangleQuad(float x, float y, float w, float h);

// The top-left corner of text drawn aligned at (x, y), as whole pixels truncated toward zero.
struct TextOrigin {
    int32_t left;
    int32_t top;
};
TextOrigin AlignText(float textWidth, float lineHeight, int32_t x, int32_t y, float alignX, float alignY);

// The font cell that a character (a code point) is drawn from: 32 to 127 map to cells 0 to 95; any other
// character draws the blank cell 0, so nothing ever reads outside the font picture.
int32_t FontCellOf(char32_t character);
