// A picture as the texture atlas stores it, worked out before it has a place: its block (the picture with a
// border of copies of its edge pixels, aligned to the mipmap levels) and each mipmap level of that block,
// blue first. Needs no GL, so it can be made on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/decode.h"

struct AtlasBlock {
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    int32_t width = 0;    // of the block, level 0
    int32_t height = 0;
    std::vector<std::vector<uint8_t>> levels;   // level 0 is the block itself, each further level half as large
};

// Nothing for an empty picture.
std::optional<AtlasBlock> MakeAtlasBlock(const DecodedImage& picture);
