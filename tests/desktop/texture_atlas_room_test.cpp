// The atlas's room: a picture is taken only while its block fits a page of the driver's largest texture and
// the texels left, so that however large the pictures of a data folder, what the atlas holds stays bounded.
// Nothing here touches the GL: pictures only wait until a frame places them.
#include <gtest/gtest.h>

#include "platform/desktop/atlas_packer.h"
#include "platform/desktop/texture_atlas.h"

namespace {

// A block's sizes only: the atlas looks at nothing else until it places it.
AtlasBlock BlockOf(int32_t pictureWidth, int32_t pictureHeight) {
    AtlasBlock block;
    block.pictureWidth = pictureWidth;
    block.pictureHeight = pictureHeight;
    block.width = AtlasPacker::BlockSide(pictureWidth);
    block.height = AtlasPacker::BlockSide(pictureHeight);
    return block;
}

TEST(TextureAtlasRoom, APictureMustFitAPageOfTheLargestTexture) {
    const struct {
        int32_t maxTextureSide, width, height;
        bool taken;
    } cases[] = {
        {16384, 8192, 8192, false},   // fits the driver's texture, not the atlas's texels
        {16384, 4064, 4064, true},    // a block of exactly 4096 x 4096
        {16384, 4065, 4064, false},
        {16384, 16000, 100, true},    // a long strip is as many texels as a square
        {1024, 992, 992, true},
        {1024, 993, 10, false},       // wider than a page of 1024
    };
    for (const auto& c : cases) {
        TextureAtlas atlas(c.maxTextureSide);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " on " << c.maxTextureSide);
        EXPECT_EQ(atlas.HasRoomFor(c.width, c.height), c.taken);
        EXPECT_EQ(atlas.Add(BlockOf(c.width, c.height)).has_value(), c.taken);
    }
}

TEST(TextureAtlasRoom, PicturesAreTakenUntilTheTexelsAreUsedUp) {
    TextureAtlas atlas(16384);
    // 4096 x 1024 texels each: four of them fill the atlas.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(atlas.Add(BlockOf(4064, 992)), i);
    }
    EXPECT_FALSE(atlas.HasRoomFor(1, 1));
    EXPECT_FALSE(atlas.Add(BlockOf(1, 1)));
}

}  // namespace
