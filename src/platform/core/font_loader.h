// The default font: "vesk_font.png" at the data folder's root, one row of 96 equal cells for characters 32 to 127.
#pragma once

#include <memory>
#include <optional>

#include "platform/graphics.h"
#include "platform/core/decode.h"

constexpr int32_t FontFirstChar = 32;
constexpr int32_t FontCellCount = 96;
constexpr const char* DefaultFontFile = "vesk_font.png";

struct LoadedFont {
    Font metrics;
    DecodedImage picture;
};
// Nothing when the picture is missing, undecodable, or not a row of 96 equal cells.
std::optional<LoadedFont> LoadDefaultFont();
// The font a picture of this size makes; nothing when it is not a row of 96 equal cells.
std::optional<Font> FontOfPictureSize(int32_t width, int32_t height);
