// The atlas packer: every picture gets a block of its own, aligned to the deepest mipmap level, with a border
// of at least that much around the picture, inside its page and overlapping no other block; pages are no
// larger than allowed and, for the game's own pictures, not much larger than the blocks they hold.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/atlas_packer.h"

namespace {

bool Overlap(const AtlasPlacement& a, const AtlasPlacement& b) {
    return a.page == b.page && a.blockX < b.blockX + b.blockWidth && b.blockX < a.blockX + a.blockWidth &&
           a.blockY < b.blockY + b.blockHeight && b.blockY < a.blockY + a.blockHeight;
}

void ExpectSoundPacking(const std::vector<AtlasPageSize>& pictures, const AtlasPacking& packing, int32_t maxSide,
                        int32_t firstPage) {
    ASSERT_EQ(packing.placements.size(), pictures.size());
    for (const AtlasPageSize& page : packing.pages) {
        EXPECT_LE(page.width, maxSide);
        EXPECT_LE(page.height, maxSide);
        EXPECT_EQ(page.width % AtlasPacker::Alignment, 0);
        EXPECT_EQ(page.height % AtlasPacker::Alignment, 0);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const AtlasPageSize& p = pictures[i];
        SCOPED_TRACE(testing::Message() << "picture " << i << " of " << p.width << "x" << p.height);
        const AtlasPlacement& a = packing.placements[i];
        ASSERT_GE(a.page, firstPage);
        ASSERT_LT(a.page, firstPage + static_cast<int32_t>(packing.pages.size()));
        const AtlasPageSize& page = packing.pages[static_cast<size_t>(a.page - firstPage)];
        EXPECT_EQ(a.blockX % AtlasPacker::Alignment, 0);
        EXPECT_EQ(a.blockY % AtlasPacker::Alignment, 0);
        EXPECT_EQ(a.blockWidth, AtlasPacker::BlockSide(p.width));
        EXPECT_EQ(a.blockHeight, AtlasPacker::BlockSide(p.height));
        EXPECT_GE(a.x - a.blockX, AtlasPacker::Border);
        EXPECT_GE(a.y - a.blockY, AtlasPacker::Border);
        EXPECT_GE(a.blockX + a.blockWidth - (a.x + p.width), AtlasPacker::Border);
        EXPECT_GE(a.blockY + a.blockHeight - (a.y + p.height), AtlasPacker::Border);
        EXPECT_LE(a.blockX + a.blockWidth, page.width);
        EXPECT_LE(a.blockY + a.blockHeight, page.height);
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(a, packing.placements[j])) << "overlaps picture " << j;
        }
    }
}

TEST(AtlasPacker, EveryBlockIsAlignedBorderedInsideItsPageAndAlone) {
    // Sizes of the kind a game has, odd ones, the largest a page allows, and enough of them for three pages.
    const std::vector<AtlasPageSize> sizes = {
        {1, 1}, {8, 20}, {12, 12}, {60, 64}, {600, 560}, {500, 500}, {992, 3}, {3, 992}, {990, 10},
        {252, 44}, {960, 16}, {1, 990}, {580, 440}, {520, 380}, {17, 17}, {400, 300}};
    std::vector<AtlasPageSize> many;
    for (int round = 0; round < 3; ++round) {
        many.insert(many.end(), sizes.begin(), sizes.end());
    }
    const AtlasPacking packing = AtlasPacker::Pack(many, 1024, 2);
    ExpectSoundPacking(many, packing, 1024, 2);
    EXPECT_GE(packing.pages.size(), 3u);
}

TEST(AtlasPacker, TheGamesPicturesShareOnePageLittleLargerThanTheirBlocks) {
    // The game's pictures, its font and the white texel.
    const std::vector<AtlasPageSize> sizes = {
        {232, 50}, {152, 30}, {106, 30}, {55, 30}, {252, 44}, {60, 64}, {8, 20}, {520, 380}, {380, 360},
        {400, 300}, {64, 64}, {520, 440}, {580, 440}, {500, 500}, {200, 220}, {500, 500}, {120, 112},
        {12, 12}, {10, 10}, {8, 8}, {200, 200}, {256, 256}, {960, 16}, {1, 1}};
    const AtlasPacking packing = AtlasPacker::Pack(sizes, 8192, 0);
    ExpectSoundPacking(sizes, packing, 8192, 0);
    ASSERT_EQ(packing.pages.size(), 1u);
    int64_t blocks = 0;
    for (const AtlasPageSize& p : sizes) {
        blocks += static_cast<int64_t>(AtlasPacker::BlockSide(p.width)) * AtlasPacker::BlockSide(p.height);
    }
    const int64_t page = static_cast<int64_t>(packing.pages[0].width) * packing.pages[0].height;
    EXPECT_LE(page, blocks * 5 / 4) << packing.pages[0].width << " x " << packing.pages[0].height;
}

TEST(AtlasPacker, NothingToPackMakesNoPage) {
    EXPECT_TRUE(AtlasPacker::Pack({}, 1024, 0).pages.empty());
}

}  // namespace
