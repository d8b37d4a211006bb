// The atlas packer: every picture gets a block of its own, aligned to the deepest mipmap level, with a border
// of at least that much around the picture, inside its page and overlapping no other block.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/atlas_packer.h"

namespace {

struct Placed {
    int32_t width, height;
    AtlasPlacement at;
};

bool Overlap(const AtlasPlacement& a, const AtlasPlacement& b) {
    return a.page == b.page && a.blockX < b.blockX + b.blockWidth && b.blockX < a.blockX + a.blockWidth &&
           a.blockY < b.blockY + b.blockHeight && b.blockY < a.blockY + a.blockHeight;
}

TEST(AtlasPacker, EveryBlockIsAlignedBorderedInsideItsPageAndAlone) {
    constexpr int32_t Side = 1024;
    AtlasPacker packer(Side);
    // Sizes of the kind a game has, odd ones, the largest that fits a shared page, and ones too large for it.
    const std::vector<std::pair<int32_t, int32_t>> sizes = {
        {1, 1}, {8, 20}, {12, 12}, {60, 64}, {600, 560}, {500, 500}, {992, 3}, {3, 992}, {993, 10},
        {252, 44}, {960, 16}, {1, 1000}, {2000, 1500}, {580, 440}, {520, 380}, {17, 17}, {400, 300}};
    std::vector<Placed> placed;
    for (int round = 0; round < 3; ++round) {
        for (const auto& [w, h] : sizes) {
            placed.push_back({w, h, packer.Place(w, h)});
        }
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        SCOPED_TRACE(testing::Message() << "picture " << i << " of " << p.width << "x" << p.height);
        const AtlasPlacement& a = p.at;
        ASSERT_GE(a.page, 0);
        ASSERT_LT(a.page, packer.PageCount());
        EXPECT_EQ(a.blockX % AtlasPacker::Alignment, 0);
        EXPECT_EQ(a.blockY % AtlasPacker::Alignment, 0);
        EXPECT_EQ(a.blockWidth % AtlasPacker::Alignment, 0);
        EXPECT_EQ(a.blockHeight % AtlasPacker::Alignment, 0);
        EXPECT_GE(a.x - a.blockX, AtlasPacker::Border);
        EXPECT_GE(a.y - a.blockY, AtlasPacker::Border);
        EXPECT_GE(a.blockX + a.blockWidth - (a.x + p.width), AtlasPacker::Border);
        EXPECT_GE(a.blockY + a.blockHeight - (a.y + p.height), AtlasPacker::Border);
        EXPECT_LE(a.blockX + a.blockWidth, packer.PageWidth(a.page));
        EXPECT_LE(a.blockY + a.blockHeight, packer.PageHeight(a.page));
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(a, placed[j].at)) << "overlaps picture " << j;
        }
    }
}

TEST(AtlasPacker, APictureTooLargeForASharedPageGetsAPageOfItsOwn) {
    AtlasPacker packer(256);
    const AtlasPlacement small = packer.Place(10, 10);
    const AtlasPlacement large = packer.Place(300, 20);   // 332 wide with its border
    const AtlasPlacement widest = packer.Place(224, 224);  // exactly 256 with its border: still shared
    const AtlasPlacement next = packer.Place(10, 10);

    EXPECT_EQ(small.page, 0);
    EXPECT_EQ(large.page, 1);
    EXPECT_EQ(packer.PageWidth(1), 336);
    EXPECT_EQ(packer.PageHeight(1), 64);
    EXPECT_EQ(large.x, AtlasPacker::Border);
    // The page of its own takes nothing else, so the next pictures open or fill shared pages.
    EXPECT_EQ(widest.page, 2);
    EXPECT_EQ(packer.PageWidth(2), 256);
    EXPECT_EQ(next.page, 0);
}

TEST(AtlasPacker, AFullSharedPageLeadsToANewOne) {
    AtlasPacker packer(128);
    // 64 x 64 blocks: four fill a 128 page.
    std::vector<int32_t> pages;
    for (int i = 0; i < 6; ++i) {
        pages.push_back(packer.Place(32, 32).page);
    }
    EXPECT_EQ(pages, (std::vector<int32_t>{0, 0, 0, 0, 1, 1}));
}

}  // namespace
