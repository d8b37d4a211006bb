#include "bitmap_font.h"

#include <cmath>

#include "truetype.h"

Picture DrawBitmapFont(int32_t, int32_t) {
    const TrueTypeFont& font = TrueTypeFont::Require("DejaVuSansMono.ttf");
    Picture strip(FontCellWidth * FontCells, FontCellHeight);
    // 15-pixel type on a baseline 12 pixels down: capitals fill the cell's upper part, descenders fit below.
    const float size = 15.0f, baseline = 12.0f;
    for (int32_t i = 0; i < FontCells; ++i) {
        Mask cell = font.RenderInCell(32 + i, size, FontCellWidth, FontCellHeight, baseline);
        for (int32_t y = 0; y < FontCellHeight; ++y) {
            for (int32_t x = 0; x < FontCellWidth; ++x) {
                // A little extra weight keeps the small letters from looking faint on the dark field.
                float cover = std::pow(cell.At(x, y), 0.8f);
                strip.Over(i * FontCellWidth + x, y, Rgb{1.0f, 1.0f, 1.0f}, cover);
            }
        }
    }
    return strip;
}
