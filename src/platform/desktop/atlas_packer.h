// Where each picture goes on the texture pages. Every picture sits in a block of its own, surrounded by a
// border of its edge pixels and aligned to the mipmap levels in use, so that neither bilinear filtering nor
// mipmapping ever mixes texels of two pictures. The pictures waiting for a place are packed together, onto
// pages no larger than they need: the GL driver holds, and first clears, every texel of a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct AtlasPlacement {
    int32_t page = 0;
    int32_t blockX = 0, blockY = 0;          // the block with its border, on the page
    int32_t blockWidth = 0, blockHeight = 0;
    int32_t x = 0, y = 0;                    // the picture's own first pixel, on the page
};

struct AtlasPageSize {
    int32_t width = 0;
    int32_t height = 0;
};

struct AtlasPacking {
    std::vector<AtlasPageSize> pages;
    std::vector<AtlasPlacement> placements;   // one per picture, in the order given
};

class AtlasPacker {
public:
    // The deepest mipmap level used: pictures drawn at 1/16 of their size or larger stay clean.
    static constexpr int32_t MaxMipLevel = 4;
    static constexpr int32_t Alignment = 1 << MaxMipLevel;
    static constexpr int32_t Border = Alignment;   // one texel of border at the deepest level

    // The side of the block that holds a picture side of this length.
    static int32_t BlockSide(int32_t pictureSide);

    // Pictures of these sizes, each of whose blocks fits maxSide x maxSide, onto pages of at most that size
    // (the first one numbered firstPage), each page as small as the shelves on it allow.
    static AtlasPacking Pack(const std::vector<AtlasPageSize>& pictures, int32_t maxSide, int32_t firstPage);
};
