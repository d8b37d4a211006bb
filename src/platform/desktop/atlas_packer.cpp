#include "platform/desktop/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace {

// Shelves: rows of blocks, each as high as its first (tallest) block, filled left to right; the blocks come
// tallest first. A page is full when the next shelf would not fit below the others.
AtlasPacking ShelvesOfWidth(const std::vector<AtlasPageSize>& blocks, const std::vector<size_t>& order,
                            int32_t width, int32_t maxSide, int32_t firstPage) {
    AtlasPacking packing;
    packing.placements.resize(blocks.size());
    int32_t shelfY = 0, shelfHeight = 0, shelfUsed = width;   // no shelf open yet
    for (size_t index : order) {
        const AtlasPageSize& block = blocks[index];
        if (shelfUsed + block.width > width) {
            shelfY += shelfHeight;
            shelfHeight = block.height;
            shelfUsed = 0;
            if (packing.pages.empty() || shelfY + shelfHeight > maxSide) {
                packing.pages.push_back({width, 0});
                shelfY = 0;
            }
        }
        AtlasPlacement& placed = packing.placements[index];
        placed.page = firstPage + static_cast<int32_t>(packing.pages.size()) - 1;
        placed.blockX = shelfUsed;
        placed.blockY = shelfY;
        placed.blockWidth = block.width;
        placed.blockHeight = block.height;
        placed.x = shelfUsed + AtlasPacker::Border;
        placed.y = shelfY + AtlasPacker::Border;
        shelfUsed += block.width;
        packing.pages.back().height = std::max(packing.pages.back().height, shelfY + block.height);
    }
    return packing;
}

int64_t AreaOf(const AtlasPacking& packing) {
    int64_t area = 0;
    for (const AtlasPageSize& page : packing.pages) {
        area += static_cast<int64_t>(page.width) * page.height;
    }
    return area;
}

}  // namespace

int32_t AtlasPacker::BlockSide(int32_t pictureSide) {
    return (pictureSide + 2 * Border + Alignment - 1) / Alignment * Alignment;
}

AtlasPacking AtlasPacker::Pack(const std::vector<AtlasPageSize>& pictures, int32_t maxSide, int32_t firstPage) {
    if (pictures.empty()) {
        return {};
    }
    std::vector<AtlasPageSize> blocks;
    int32_t widest = 0;
    for (const AtlasPageSize& picture : pictures) {
        blocks.push_back({BlockSide(picture.width), BlockSide(picture.height)});
        widest = std::max(widest, blocks.back().width);
    }
    std::vector<size_t> order(blocks.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&blocks](size_t a, size_t b) {
        return blocks[a].height != blocks[b].height ? blocks[a].height > blocks[b].height
                                                    : blocks[a].width > blocks[b].width;
    });
    // Every page width from the widest block up is tried; the packing with the least area wins, and of equal
    // ones the narrowest.
    const int32_t limit = maxSide / Alignment * Alignment;
    AtlasPacking best = ShelvesOfWidth(blocks, order, widest, limit, firstPage);
    for (int32_t width = widest + Alignment; width <= limit; width += Alignment) {
        AtlasPacking candidate = ShelvesOfWidth(blocks, order, width, limit, firstPage);
        if (AreaOf(candidate) < AreaOf(best)) {
            best = std::move(candidate);
        }
    }
    return best;
}
