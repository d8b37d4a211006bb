// The pictures made ahead: Load gives for every file what decoding and making its block then and there would
// give, whether the workers made it, it was beyond what they may hold, it was never listed, or it is damaged;
// and stopping with pictures never loaded neither hangs nor leaks.
#include <gtest/gtest.h>
#include <unistd.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/picture_prefetch.h"

namespace {

class PicturePrefetchTest : public testing::Test {
protected:
    // Each test runs in a process of its own, and two of them may well put the fixture at the same address
    // (they did under the sanitizers): the process id tells their folders apart.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kf_prefetch_" + std::to_string(getpid()));

    void SetUp() override { std::filesystem::create_directories(folder / "below"); }
    void TearDown() override {
        picture_prefetch::Stop();
        std::filesystem::remove_all(folder);
    }

    // A side x side PNG of a colour that depends on the seed.
    std::string WritePng(const std::string& name, int side, uint8_t seed) {
        std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
        for (size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = static_cast<uint8_t>(seed + i * 7);
        }
        const std::string path = (folder / name).string();
        stbi_write_png(path.c_str(), side, side, 4, rgba.data(), side * 4);
        return path;
    }

    static void ExpectSameBlock(const std::optional<AtlasBlock>& got, const std::string& path) {
        const auto picture = DecodeImageFile(path);
        ASSERT_TRUE(picture) << path;
        const auto expected = MakeAtlasBlock(*picture);
        ASSERT_TRUE(got) << path;
        EXPECT_EQ(got->pictureWidth, expected->pictureWidth);
        EXPECT_EQ(got->pictureHeight, expected->pictureHeight);
        EXPECT_EQ(got->levels, expected->levels) << path;
    }
};

TEST_F(PicturePrefetchTest, EveryLoadGivesWhatMakingItThenWouldGive) {
    const std::string small = WritePng("small.png", 8, 1);
    const std::string below = WritePng("below/other.png", 10, 2);
    const std::string large = WritePng("large.png", 40, 3);   // 1600 pixels: beyond what may be held ahead
    const std::string damaged = (folder / "damaged.jpg").string();
    std::ofstream(damaged) << "not a picture at all";
    picture_prefetch::Start(folder.string(), 1000);
    // Written after the listing: never made ahead, made when loaded.
    const std::string late = WritePng("late.png", 6, 4);

    ExpectSameBlock(picture_prefetch::Load(small), small);
    ExpectSameBlock(picture_prefetch::Load(large), large);
    ExpectSameBlock(picture_prefetch::Load(below), below);
    ExpectSameBlock(picture_prefetch::Load(late), late);
    EXPECT_FALSE(picture_prefetch::Load(damaged));
    EXPECT_FALSE(picture_prefetch::Load((folder / "missing.png").string()));
    // Loaded again, a picture is made again.
    ExpectSameBlock(picture_prefetch::Load(small), small);
}

// A path the data folder refuses comes to Load as "": it gives nothing, never what is left of a picture taken
// before. A picture whose size is refused gives nothing either, however far it was made.
TEST_F(PicturePrefetchTest, RefusedPathsAndSizesGiveNothing) {
    const std::string small = WritePng("small.png", 8, 1);
    const std::string other = WritePng("other.png", 10, 2);
    const std::string large = WritePng("large.png", 40, 3);   // beyond what may be held ahead
    const std::string late = (folder / "late.png").string();
    picture_prefetch::Start(folder.string(), 1000);
    WritePng("late.png", 6, 4);
    ExpectSameBlock(picture_prefetch::Load(small), small);
    EXPECT_FALSE(picture_prefetch::Load(""));

    std::vector<std::pair<int32_t, int32_t>> asked;
    const auto refuse = [&asked](int32_t width, int32_t height) {
        asked.emplace_back(width, height);
        return false;
    };
    EXPECT_FALSE(picture_prefetch::Load(other, refuse));
    EXPECT_FALSE(picture_prefetch::Load(large, refuse));
    EXPECT_FALSE(picture_prefetch::Load(late, refuse));
    EXPECT_FALSE(picture_prefetch::Load(small, refuse));
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{10, 10}, {40, 40}, {6, 6}, {8, 8}}));
    EXPECT_FALSE(picture_prefetch::Load(""));
}

// Loaded at once, while the workers are still busy, some pictures are made by Load itself: loaded again they
// are made again, not waited for.
TEST_F(PicturePrefetchTest, StoppingEndsTheWorkersAndEveryPictureLoadsTwice) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(WritePng("picture" + std::to_string(i) + ".png", 64, static_cast<uint8_t>(i)));
    }
    picture_prefetch::Start(folder.string());
    picture_prefetch::Stop();
    picture_prefetch::Start(folder.string());
    for (int round = 0; round < 2; ++round) {
        for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
            ExpectSameBlock(picture_prefetch::Load(*path), *path);
        }
    }
}

}  // namespace
