// Where each picture goes on the texture pages. Every picture sits in a block of its own, surrounded by a
// border of its edge pixels and aligned to the mipmap levels in use, so that neither bilinear filtering nor
// mipmapping ever mixes texels of two pictures. Pictures too large for a shared page get a page of their own.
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

class AtlasPacker {
public:
    // The deepest mipmap level used: pictures drawn at 1/16 of their size or larger stay clean.
    static constexpr int32_t MaxMipLevel = 4;
    static constexpr int32_t Alignment = 1 << MaxMipLevel;
    static constexpr int32_t Border = Alignment;   // one texel of border at the deepest level

    explicit AtlasPacker(int32_t pageSide);

    // The side of the block that holds a picture side of this length.
    static int32_t BlockSide(int32_t pictureSide);

    AtlasPlacement Place(int32_t width, int32_t height);

    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
    int32_t PageWidth(int32_t page) const { return pages_[static_cast<size_t>(page)].width; }
    int32_t PageHeight(int32_t page) const { return pages_[static_cast<size_t>(page)].height; }

private:
    struct Shelf {
        int32_t y, height, usedWidth;
    };
    struct Page {
        int32_t width, height;
        bool shared;               // false: one oversized picture alone
        int32_t usedHeight = 0;
        std::vector<Shelf> shelves;
    };
    bool PlaceOnPage(Page& page, int32_t blockWidth, int32_t blockHeight, int32_t& blockX, int32_t& blockY);

    int32_t pageSide_;
    std::vector<Page> pages_;
};
