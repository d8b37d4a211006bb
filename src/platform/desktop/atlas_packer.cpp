#include "platform/desktop/atlas_packer.h"

int32_t AtlasPacker::BlockSide(int32_t pictureSide) {
    return (pictureSide + 2 * Border + Alignment - 1) / Alignment * Alignment;
}

AtlasPacker::AtlasPacker(int32_t pageSide) : pageSide_(pageSide / Alignment * Alignment) {}

AtlasPlacement AtlasPacker::Place(int32_t width, int32_t height) {
    AtlasPlacement placement;
    placement.blockWidth = BlockSide(width);
    placement.blockHeight = BlockSide(height);

    bool placed = false;
    if (placement.blockWidth <= pageSide_ && placement.blockHeight <= pageSide_) {
        for (size_t i = 0; i < pages_.size() && !placed; ++i) {
            if (pages_[i].shared &&
                PlaceOnPage(pages_[i], placement.blockWidth, placement.blockHeight, placement.blockX,
                            placement.blockY)) {
                placement.page = static_cast<int32_t>(i);
                placed = true;
            }
        }
        if (!placed) {
            pages_.push_back(Page{pageSide_, pageSide_, true, 0, {}});
            placement.page = static_cast<int32_t>(pages_.size() - 1);
            PlaceOnPage(pages_.back(), placement.blockWidth, placement.blockHeight, placement.blockX,
                        placement.blockY);
        }
    } else {
        pages_.push_back(Page{placement.blockWidth, placement.blockHeight, false, 0, {}});
        placement.page = static_cast<int32_t>(pages_.size() - 1);
    }
    placement.x = placement.blockX + Border;
    placement.y = placement.blockY + Border;
    return placement;
}

// Shelves: rows of blocks, each as high as the first block that opened it. A block goes on the first shelf
// that is high enough and has room left, else on a new shelf below the others.
bool AtlasPacker::PlaceOnPage(Page& page, int32_t blockWidth, int32_t blockHeight, int32_t& blockX,
                              int32_t& blockY) {
    for (Shelf& shelf : page.shelves) {
        if (blockHeight <= shelf.height && shelf.usedWidth + blockWidth <= page.width) {
            blockX = shelf.usedWidth;
            blockY = shelf.y;
            shelf.usedWidth += blockWidth;
            return true;
        }
    }
    if (page.usedHeight + blockHeight > page.height) {
        return false;
    }
    page.shelves.push_back(Shelf{page.usedHeight, blockHeight, blockWidth});
    blockX = 0;
    blockY = page.usedHeight;
    page.usedHeight += blockHeight;
    return true;
}
