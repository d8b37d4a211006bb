// A picture's atlas block: the picture in the middle of a border of copies of its edge pixels, blue first,
// and each mipmap level the rounded average of the 2 x 2 texels above it.
#include <gtest/gtest.h>

#include "platform/desktop/atlas_block.h"
#include "platform/desktop/atlas_packer.h"

namespace {

TEST(AtlasBlock, ThePictureSitsInItsBorderBlueFirstWithEveryMipmapLevel) {
    // Two pixels: red-ish on the left, half-transparent blue-ish on the right.
    const DecodedImage picture{2, 1, {200, 10, 20, 255, 5, 6, 100, 128}};
    const auto block = MakeAtlasBlock(picture);
    ASSERT_TRUE(block);
    const int32_t side = AtlasPacker::BlockSide(2);
    EXPECT_EQ(block->width, side);
    EXPECT_EQ(block->height, side);
    EXPECT_EQ(block->pictureWidth, 2);
    ASSERT_EQ(block->levels.size(), static_cast<size_t>(AtlasPacker::MaxMipLevel + 1));
    const auto texel = [&](int32_t level, int32_t x, int32_t y) {
        const auto& data = block->levels[static_cast<size_t>(level)];
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(side >> level) + x) * 4;
        return std::vector<int>(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at) + 4);
    };
    const std::vector<int> left = {20, 10, 200, 255};
    const std::vector<int> right = {100, 6, 5, 128};
    const int32_t b = AtlasPacker::Border;
    EXPECT_EQ(texel(0, b, b), left);
    EXPECT_EQ(texel(0, b + 1, b), right);
    EXPECT_EQ(texel(0, 0, 0), left) << "the corner copies the nearest pixel";
    EXPECT_EQ(texel(0, side - 1, side - 1), right);
    EXPECT_EQ(texel(0, b + 1, 0), right) << "above the picture";
    for (int32_t level = 1; level <= AtlasPacker::MaxMipLevel; ++level) {
        EXPECT_EQ(block->levels[static_cast<size_t>(level)].size(),
                  static_cast<size_t>(side >> level) * static_cast<size_t>(side >> level) * 4);
    }
    // On level 1 the texel over the picture averages left and right: (20 + 100 + 20 + 100 + 2) / 4 and so on.
    EXPECT_EQ(texel(1, b / 2, b / 2), (std::vector<int>{60, 8, 103, 192}));
}

TEST(AtlasBlock, AnEmptyPictureMakesNoBlock) { EXPECT_FALSE(MakeAtlasBlock(DecodedImage{})); }

}  // namespace
