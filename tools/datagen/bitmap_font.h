// The framework's bitmap font "vesk_font.png": one row of 96 cells for the characters 32 to 127, white on
// transparent, every cell the same size, so all text is monospaced.
#pragma once

#include <cstdint>

#include "picture.h"

constexpr int32_t FontCellWidth = 10;
constexpr int32_t FontCellHeight = 16;
constexpr int32_t FontCells = 96;

Picture DrawBitmapFont(int32_t width, int32_t height);
